/*
 * Tests the two dialogs that turn a host name into an address, with resolvers supplied by the
 * tests instead of a real lookup. One resolver blocks until the test releases it, the other finds
 * nothing, which the dialog treats as a failure.
 */
#include <future>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/comm_settings/host_name_dlg.h"
#include "tests/support/ui/dialog_script.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

using Addresses = std::vector<Ipv4Address>;

// Polls because the answer arrives while the window keeps running, not during a call made by the
// test.
bool WaitForStatus(const QDialog& lookup, const QString& status) {
    return WaitUntil([&] { return Find<QLabel>(lookup, "status").text() == status; });
}

// The resolver waits on the promise, so the lookup cannot finish before the test wants it to.
// Until then Return, Escape and closing the window must all be without effect.
TEST(HostLookup, ASlowLookupLeavesTheWindowRunningAndThenOffersItsAddresses) {
    std::promise<Addresses> answer;
    auto pending = answer.get_future();
    CIpLookupDlg lookup(
        "slow", [&](const std::string&) { return pending.get(); }, nullptr);
    ShowActive(lookup);
    QTest::keyClick(&lookup, Qt::Key_Return);
    QTest::keyClick(&lookup, Qt::Key_Escape);
    lookup.close();
    EXPECT_TRUE(lookup.isVisible());

    answer.set_value({{{10, 0, 0, 1}}, {{10, 0, 0, 2}}, {{10, 0, 0, 3}}});
    ASSERT_TRUE(WaitForStatus(lookup, "IPアドレスを選択してください。"));
    EXPECT_EQ(lookup.ChosenAddress().Text(), "10.0.0.1");
    // The first address is selected beforehand, so two Downs reach the third and Return accepts
    // it.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
        QTest::keyClick(lookup.focusWidget(), key);
    }
    EXPECT_EQ(lookup.result(), QDialog::Accepted);
    EXPECT_EQ(lookup.ChosenAddress().Text(), "10.0.0.3");
}

TEST(HostLookup, AFailedLookupCanOnlyBeCancelledAndLeavesTheNameToBeCorrected) {
    const HostResolver findsNothing = [](const std::string&) { return Addresses(); };
    CHostNameDlg hostName(findsNothing, nullptr);
    hostName.show();
    Find<QLineEdit>(hostName, "hostName").setText("nowhere");
    DialogScript user;
    user.Expect([](QDialog& lookup) {
        ASSERT_TRUE(WaitForStatus(lookup, "IPアドレスの取得に失敗しました。"));
        Click(lookup, "ok");
        EXPECT_TRUE(lookup.isVisible());
        Click(lookup, "cancel");
        EXPECT_FALSE(lookup.isVisible());
    });
    Click(hostName, "ok");
    EXPECT_TRUE(hostName.isVisible());
    // A separate dialog object already shows the name, although the lookup failed and the first
    // dialog was not accepted.
    const CHostNameDlg next(findsNothing, nullptr);
    EXPECT_EQ(Find<QLineEdit>(next, "hostName").text(), "nowhere");
}

}  // namespace
}  // namespace kestrune::test

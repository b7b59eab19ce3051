#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/log/socket_error_text.h"
#include "app/tools/sock_err_list_dlg.h"
#include "platform/ui/conversions.h"
#include "platform/ui/report_list.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

TEST(SocketErrorList, NumbersTheNamedCodesAndExplainsTheSelectedOne) {
    CSockErrListDlg dialog;
    auto& codes = Find<ReportList>(dialog, "codes");
    const auto& explanation = Find<QPlainTextEdit>(dialog, "explanation");
    ShowActive(codes);
    EXPECT_EQ(codes.RowCount(), 73);
    EXPECT_EQ(explanation.toPlainText(), "");

    int row = 0;
    while (row < codes.RowCount() && codes.Row(row)[1].toInt() < 10060) {
        ++row;
        QTest::keyClick(&codes, Qt::Key_Down);
    }
    EXPECT_EQ(codes.Row(row).join(' '), QString::number(row + 1) + " 10060 WSAETIMEDOUT");
    EXPECT_EQ(explanation.toPlainText(), ToQString(GetSocketErrorText(SocketErrorText::Explanation, 10060)));

    QTest::keyClick(&codes, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace kestrune::test

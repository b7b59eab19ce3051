/*
 * Feeds the connection pane from a plain vector instead of real sockets and reads its rows,
 * selection and scroll position. UpdateConnectList only asks for a refresh; the pane calls the
 * function it was given later, while events are handled. A case therefore changes live, waits with
 * CatchUp and looks at the pane after that.
 */
#include "app/panes/connect_dlg.h"

#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>

#include "tests/support/ui/model_check.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

class ConnectionPane : public testing::Test {
protected:
    ConnectionPane() {
        pane.resize(500, 150);
        ShowActive(pane);
    }

    void Add(int port, int connNo, ConnectionKind kind) {
        // The last four numbers of the time are what the row shows: 9, 5, 7 and 42 become
        // 09:05:07.042.
        live.push_back({port, connNo, kind, {2024, 3, 2, 5, 9, 5, 7, 42}, {{{192, 168, 0, 10}}, 8080}});
        pane.UpdateConnectList();
    }

    // The count is read before the request, so that only a fetch made after it ends the wait. A
    // failed ASSERT leaves this function, not the case that called it.
    void CatchUp() {
        const int before = fetches;
        pane.UpdateConnectList();
        ASSERT_TRUE(WaitUntil([&] { return fetches > before; }));
    }

    QString Row(int row) const {
        QStringList cells;
        for (int column = 0; column < pane.model()->columnCount(); ++column) {
            cells << pane.model()->index(row, column).data().toString();
        }
        return cells.join('|');
    }

    // live and fetches stand before the pane because its function uses them: they are built
    // earlier and destroyed later.
    std::vector<ConnectionInfo> live;
    int fetches = 0;
    CConnectDlg pane{[this] {
        ++fetches;
        return live;
    }};
};

TEST_F(ConnectionPane, ListsEachKindAndFetchesOnceForManyChanges) {
    Add(0, 0, ConnectionKind::TcpClient);
    Add(1, 3, ConnectionKind::Accepted);
    Add(0, 0, ConnectionKind::Udp);
    CatchUp();
    // Three calls from Add and one from CatchUp end in a single fetch. Ports count from 0 but are
    // shown from 1.
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(Row(0), "09:05:07.042|1:(-)|192.168.0.10|8080|ローカルポート情報");
    EXPECT_EQ(Row(1), "09:05:07.042|2:(3)|192.168.0.10|8080|接続相手情報");
    EXPECT_EQ(Row(2), "09:05:07.042|1:(-)|192.168.0.10|8080|送信先アドレス");

    live.clear();
    CatchUp();
    EXPECT_EQ(pane.model()->rowCount(), 0);
}

TEST_F(ConnectionPane, TheSelectionStaysWithItsConnectionAndTheViewWhereItWasScrolled) {
    for (int connNo = 1; connNo <= 100; ++connNo) {
        Add(0, connNo, ConnectionKind::Accepted);
    }
    CatchUp();
    pane.selectRow(4);
    // The scroll bar would cut 50 down to its maximum, so the rows have to be laid out first.
    ASSERT_TRUE(WaitUntil([&] { return pane.verticalScrollBar()->maximum() > 50; }));
    pane.verticalScrollBar()->setValue(50);

    live.erase(live.begin());
    CatchUp();
    EXPECT_EQ(pane.SelectedRow(), 3);
    EXPECT_EQ(pane.verticalScrollBar()->value(), 50);

    // Row 4 moved up to row 3 when the first connection went. Now the selected connection itself
    // goes, and the selection must not pass to its neighbour.
    live.erase(live.begin() + 3);
    CatchUp();
    EXPECT_EQ(pane.SelectedRow(), -1);
}

TEST_F(ConnectionPane, TheCopyKeysNeedNoRowAndTheRowsComeAndGoAsViewsExpect) {
    // Watches the model from its empty start, through the removal of a middle row, to its empty
    // end.
    const ModelCheck check(*pane.model());
    const auto pressCopyKeys = [&] {
        QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&pane, Qt::Key_Insert, Qt::ControlModifier);
    };
    pressCopyKeys();
    for (int connNo = 1; connNo <= 3; ++connNo) {
        Add(1, connNo, ConnectionKind::Accepted);
    }
    CatchUp();
    live.erase(live.begin() + 1);
    CatchUp();
    EXPECT_EQ(pane.model()->rowCount(), 2);
    live.clear();
    CatchUp();
    pressCopyKeys();
}

}  // namespace
}  // namespace kestrune::test

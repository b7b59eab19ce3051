/*
 * Checks the editing model without a window, mostly by random edits rather than chosen ones. After
 * each step the cursor must lie inside the data, and the recorded states must come back through
 * undo and redo. A last test edits while a worker thread keeps replacing the data.
 */
#include "editors/hex/hex_document.h"

#include <random>
#include <thread>

#include <gtest/gtest.h>

namespace kestrune::test {
namespace {

using Selecting = HexDocument::Selecting;

/// One thing that a user might do, at a place that may well lie outside the data.
void EditAtRandom(HexDocument& document, std::mt19937& random) {
    // The cast comes before the subtraction, since the generator's result is unsigned. The range
    // is -8 to 71.
    const ByteIndex index = static_cast<ByteIndex>(random() % 80) - 8;
    const HexPosition place{index, static_cast<int>(random() % 2), static_cast<HexColumn>(random() % 2)};
    const std::function<void()> actions[] = {
        [&] { document.PlaceCaret(place); },
        [&] { document.MoveCaret(index, static_cast<Selecting>(random() % 3)); },
        [&] { document.BeginDrag(); },
        [&] { document.DragTo(place); },
        [&] { document.EndDrag(); },
        [&] { document.SelectCaretByte(); },
        [&] { document.Type("0123456789abcdef"[random() % 16]); },
        [&] { document.InsertBytes(Bytes(random() % 30, random())); },
        [&] { document.InsertComposed(Bytes(random() % 4, random())); },
        [&] { document.Cut(); },
        [&] { document.Delete(); },
        [&] { document.Backspace(); },
        [&] { document.ToggleInsertMode(); },
    };
    // The lambdas refer to locals, so the chosen one runs here at once; the others draw no random
    // numbers.
    actions[random() % std::size(actions)]();
}

// Index DataSize is the place behind the last byte. It has no second digit, so the nibble must be
// 0 there. Cursor and size come from one page, as separate calls could straddle a change by
// another thread.
void ExpectCursorInside(const HexPage& page) {
    const auto& [caret, selection, insertMode] = page.Cursor;
    EXPECT_TRUE(caret.Index >= 0 && caret.Index <= page.DataSize);
    EXPECT_TRUE(caret.Nibble == 0 || caret.Index < page.DataSize);
    EXPECT_TRUE(selection.Begin >= 0 && selection.Begin <= selection.End && selection.End <= page.DataSize);
}

TEST(HexDocument, RandomEditsUndoToTheirStartAndRedoToTheirEnd) {
    for (unsigned seed = 0; seed < 20; ++seed) {
        std::mt19937 random(seed);
        HexDocument document;
        document.SetData(CopyBytes("the bytes that it all began with"));
        document.ClearHistory();

        std::vector<Bytes> states{document.GetData()};
        for (int step = 0; step < 1500; ++step) {
            if (step % 400 == 399) {
                document.SetData(Bytes(random() % 60, 0x55));
            } else {
                EditAtRandom(document, random);
            }
            ExpectCursorInside(document.Page({}, TextCode::Ascii));
            // Moves and selections leave the data alone, so only real changes are recorded.
            if (document.GetData() != states.back()) {
                states.push_back(document.GetData());
            }
        }
        ASSERT_GT(states.size(), 100U);

        for (std::size_t left = states.size(); left > 0; --left) {
            // One recorded change may be several steps, such as a replacement, which empties the
            // data first. The loop therefore undoes until the state matches, and the assertion
            // ends it when nothing is left to undo.
            while (document.GetData() != states[left - 1]) {
                ASSERT_TRUE(document.CanUndo()) << "seed " << seed;
                document.Undo();
            }
        }
        while (document.CanRedo()) {
            document.Redo();
        }
        EXPECT_EQ(document.GetData(), states.back());
    }
}

TEST(HexDocument, AReplacementIsTwoStepsAndAnEditEndsRedoing) {
    HexDocument document;
    document.SetData({});
    EXPECT_FALSE(document.CanUndo());

    document.SetData(CopyBytes("AB"));
    document.SetData(CopyBytes("XYZ"));
    document.Undo();
    EXPECT_EQ(document.Size(), 0);
    document.Undo();
    EXPECT_EQ(AsText(document.GetData()), "AB");
    document.Redo();
    EXPECT_TRUE(document.CanRedo());
    document.Type('4');
    EXPECT_FALSE(document.CanRedo());
}

TEST(HexDocument, KeepsTheLast999StepsAndNoneWhenReadOnly) {
    HexDocument document;
    // A thousand steps are one more than are kept, so the first insertion, byte 7, can no longer
    // be undone.
    for (int i = 0; i < 1000; ++i) {
        document.InsertComposed({static_cast<std::uint8_t>(i + 7)});
    }
    while (document.CanUndo()) {
        document.Undo();
    }
    EXPECT_EQ(document.GetData(), Bytes{7});

    document.SetEditable(false);
    // Making the document read-only also discards the 999 steps that could have been redone.
    EXPECT_FALSE(document.CanRedo());
    document.SetData(CopyBytes("log entry"));
    EXPECT_FALSE(document.CanUndo());

    std::mt19937 random;
    for (int step = 0; step < 500; ++step) {
        EditAtRandom(document, random);
    }
    EXPECT_EQ(AsText(document.GetData()), "log entry");
}

TEST(HexDocumentThreads, AWorkerMayShrinkTheDataAtAnyMoment) {
    HexDocument document;
    // Declared after the document, so its destructor stops and joins the thread while the document
    // still exists.
    const std::jthread worker([&](const std::stop_token& stop) {
        for (std::size_t round = 0; !stop.stop_requested(); ++round) {
            // The size cycles through 0, 40 and 80. In UTF-8, 0xE3 opens a three-byte character,
            // so decoding wants more bytes even at the end of the data.
            document.SetData(Bytes(round % 3 * 40, 0xE3));
            document.GetData();
        }
    });

    std::mt19937 random;
    for (int step = 0; step < 20'000 && !HasFailure(); ++step) {
        EditAtRandom(document, random);
        if (step % 3 == 0) {
            step % 2 == 0 ? document.Undo() : document.Redo();
        }
        ExpectCursorInside(document.Page({48, 96}, TextCode::Utf8));
    }
}

}  // namespace
}  // namespace kestrune::test

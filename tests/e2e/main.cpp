#include <gtest/gtest.h>

// There is no `QApplication` here: a test that needs one makes it on its own desktop.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

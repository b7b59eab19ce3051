#pragma once

#include <QAbstractItemModelTester>

namespace kestrune::test {

/// For as long as it lives, Qt's model tester watches the model, and each rule that the model breaks fails the test.
class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel& model);
    ~ModelCheck();

    ModelCheck(const ModelCheck&) = delete;
    ModelCheck& operator=(const ModelCheck&) = delete;

private:
    QtMessageHandler previousHandler_;
    QAbstractItemModelTester tester_;
};

}  // namespace kestrune::test

#include "tests/support/ui/model_check.h"

#include <gtest/gtest.h>

namespace kestrune::test {
namespace {

QtMessageHandler passOn = nullptr;

void FailOnBrokenRule(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.modeltest") == 0) {
        ADD_FAILURE() << message.toStdString();
    } else if (passOn) {
        passOn(type, context, message);
    }
}

}  // namespace

// The handler goes in first, since the tester checks the model as soon as it is made.
ModelCheck::ModelCheck(QAbstractItemModel& model)
    : previousHandler_(passOn = qInstallMessageHandler(FailOnBrokenRule)),
      tester_(&model, QAbstractItemModelTester::FailureReportingMode::Warning) {}

ModelCheck::~ModelCheck() {
    qInstallMessageHandler(previousHandler_);
}

}  // namespace kestrune::test

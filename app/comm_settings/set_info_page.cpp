#include "app/comm_settings/set_info_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "editors/controls/form_parts.h"
#include "editors/controls/multi_line_field.h"
#include "editors/controls/text_field.h"

namespace kestrune {

CSetInfoPage::CSetInfoPage() {
    constexpr int kNameLimit = 64;
    constexpr int kDescriptionLimit = 1024;
    setObjectName("infoPage");
    auto* name = Bind(&CCommSet::SetName, new TextField("setName", kNameLimit));
    auto* description = Bind(&CCommSet::Description, new MultiLineField("description", kDescriptionLimit));
    name->SelectAllOnFocus();
    description->SelectAllOnFocus();

    auto* column = new QVBoxLayout(this);
    column->addWidget(NewLabel("通信セット名称", name));
    column->addWidget(name);
    column->addWidget(NewLabel("説明文", description));
    column->addWidget(description);
}

}  // namespace kestrune

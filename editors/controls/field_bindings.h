#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>

namespace kestrune {

/// Ties controls to the fields of a record, so that a form names each pair once and loads and saves them all.
///
/// A drop-down list stands for its index (-1 and no selection for one that it lacks), a colour button for its colour,
/// a check box for its state, and any other control for its `Value`.
template <typename Record>
class FieldBindings {
public:
    /// `field` is a pointer to a member, or a function from a record (const or not) to a reference into it.
    template <typename Control, typename Field>
    Control* Bind(Field field, Control* control) {
        loaders_.push_back([=](const Record& record) { Show(*control, std::invoke(field, record)); });
        savers_.push_back([=](Record& record) {
            auto& value = std::invoke(field, record);
            value = static_cast<std::remove_reference_t<decltype(value)>>(Read(*control));
        });
        return control;
    }

    void Load(const Record& record) const {
        for (const auto& load : loaders_) {
            load(record);
        }
    }

    void Save(Record& record) const {
        for (const auto& save : savers_) {
            save(record);
        }
    }

private:
    template <typename Control, typename Value>
    static void Show(Control& control, const Value& value) {
        if constexpr (std::derived_from<Control, QComboBox>) {
            control.setCurrentIndex(static_cast<int>(value));
        } else if constexpr (requires { control.GetColor(); }) {
            control.SetColor(value);
        } else if constexpr (std::derived_from<Control, QAbstractButton>) {
            control.setChecked(static_cast<bool>(value));
        } else {
            control.SetValue(value);
        }
    }

    template <typename Control>
    static auto Read(const Control& control) {
        if constexpr (std::derived_from<Control, QComboBox>) {
            return control.currentIndex();
        } else if constexpr (requires { control.GetColor(); }) {
            return control.GetColor();
        } else if constexpr (std::derived_from<Control, QAbstractButton>) {
            return control.isChecked();
        } else {
            return control.Value();
        }
    }

    std::vector<std::function<void(const Record&)>> loaders_;
    std::vector<std::function<void(Record&)>> savers_;
};

}  // namespace kestrune

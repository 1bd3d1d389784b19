#pragma once
// ConvertVersionDialog ("IMG版本转换"): the version the selected entry is
// converted into; "确定" starts the conversion worker and hides at once. The choices are named
// "v2", "v4", "v5" and "v6".

#include <array>
#include <cstdint>
#include <functional>

#include <QDialog>

class QButtonGroup;
class QRadioButton;

namespace vantor::ui {

class ConvertVersionDialog : public QDialog {
    Q_OBJECT

  public:
    // Starts the conversion of the selected entry to a version.
    using Convert = std::function<void(std::uint32_t version)>;

    // The versions offered, in the dialog's order.
    static constexpr std::array<std::uint32_t, 4> kVersions{2, 4, 5, 6};

    ConvertVersionDialog(QWidget& window, Convert convert);

    // The choice of a version of kVersions; nullptr for another version.
    QRadioButton* choice(std::uint32_t version) const;
    // Checks the choice of `version` and clears the other three.
    void click(std::uint32_t version);
    // The version of the checked choice; 0 for none.
    std::uint32_t version() const;
    // "确定": hides; with a choice checked, starts the conversion to its version.
    void onOk();
    void onCancel() { hide(); }

  private:
    Convert convert_;
    QButtonGroup* choices_ = nullptr;
};

}  // namespace vantor::ui

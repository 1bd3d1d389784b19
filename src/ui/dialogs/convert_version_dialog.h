#pragma once
// ConvertVersionDialog ("IMG版本转换"): the version the selected entry is
// converted into; "确定" starts the conversion worker and hides at once.

#include <cstdint>
#include <functional>

#include <QDialog>

class QButtonGroup;
class QRadioButton;

enum DlgTrasformControlId : int {
    kIdcTrasformV2 = 1017,
    kIdcTrasformV4 = 1018,
    kIdcTrasformV5 = 1019,
    kIdcTrasformV6 = 1020,
};

class ConvertVersionDialog : public QDialog {
    Q_OBJECT

  public:
    // Starts the conversion of the selected entry to a version.
    using Convert = std::function<void(std::uint32_t version)>;

    ConvertVersionDialog(QWidget& window, Convert convert);

    // The choice of a version (1017 to 1020); nullptr for another id.
    QRadioButton* Choice(int id) const;
    // Checks `id` and clears the other three.
    void Click(int id);
    // The version of the checked choice; 0 for none.
    std::uint32_t Version() const;
    // "确定": hides; with a choice checked, starts the conversion to its version.
    void OnOk();
    void OnCancel() { hide(); }

  private:
    Convert convert_;
    QButtonGroup* choices_ = nullptr;
};

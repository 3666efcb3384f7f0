#include "problemnumbersdlg.h"

#include "assignment.h"
#include "platform/messagebox.h"
#include "res/resource.h"

#include <QLineEdit>
#include <QPushButton>

CProblemNumbersDlg::CProblemNumbersDlg(int producers, int customers)
    : CDialog(IDD_PROBLEM_NUMBERS), m_producers(producers), m_customers(customers) {}

bool CProblemNumbersDlg::OnInitDialog() {
    for (const auto& [id, value] :
         {std::pair{IDC_PRODUCERS, m_producers}, std::pair{IDC_CUSTOMERS, m_customers}}) {
        auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(static_cast<int>(id)));
        edit->setMaxLength(2);
        // 0: no number yet, an empty field.
        edit->setText(value > 0 ? QString::number(value) : QString());
        edit->selectAll();
    }
    // The template's buttons carry IDOK and IDCANCEL; the dialog answers their clicks.
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDOK)), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDCANCEL)), &QPushButton::clicked, this,
            [this] { OnCancel(); });
    return true;
}

void CProblemNumbersDlg::OnOK() {
    int numbers[2] = {};
    const UINT ids[2] = {IDC_PRODUCERS, IDC_CUSTOMERS};
    for (int k = 0; k < 2; ++k) {
        auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(static_cast<int>(ids[k])));
        bool ok = false;
        numbers[k] = edit->text().trimmed().toInt(&ok);
        if (!ok || numbers[k] < 1 || numbers[k] > MAX_SIZE) {
            AfxMessageBox(QString::asprintf("Incorrect number. Must be in range 1 - %d", MAX_SIZE),
                          MB_OK);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return;
        }
    }
    m_producers = numbers[0];
    m_customers = numbers[1];
    CDialog::OnOK();
}

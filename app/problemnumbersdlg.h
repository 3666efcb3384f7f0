#pragma once

#include "platform/dialog.h"

// "Producers and customers...": the numbers m of producers and n of customers of a problem, each
// 1..MAX_SIZE, on template 136. OK keeps the dialog open with a message while a number is out of
// range; m_producers and m_customers hold the numbers shown before and accepted after.
class CProblemNumbersDlg : public CDialog {
public:
    CProblemNumbersDlg(int producers, int customers);

    int m_producers;
    int m_customers;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

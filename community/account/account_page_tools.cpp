/*
 * Opens the password and support dialogs over the window the owner callback returns at that
 * moment.
 */
#include "community/account/account_page_tools.h"

#include "community/account/change_password_dlg.h"
#include "community/account/support_dlg.h"

void AccountPageTools::RunChangePassword()
{
    RunChangePasswordDialog(m_owner());
}

void AccountPageTools::RunSupportDialog()
{
    ::RunSupportDialog(m_owner());
}

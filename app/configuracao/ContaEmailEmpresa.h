#pragma once
// The logged company's own mail account, read again from the e-mail section of its configuration
// each time a document or a report is mailed. Installed once at start, so the report framework
// and the other mailers below the app reach it through the core's hook.

namespace qv::app {

void InstalaContaEmailEmpresa();

}  // namespace qv::app

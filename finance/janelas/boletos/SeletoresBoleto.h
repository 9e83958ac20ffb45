#pragma once
// The slip operations' questions as windows: the issuing account, the printout layout, and the return
// processing's conversation with the user.

namespace qv::finance::boletos {

class TBoletoUtil;

// Installs the account picker and the layout question, the return processing, and the slip check of the
// receivables.
void RegistraSeletoresBoleto();

// A bank return file processed with the user: the file picked, the plan's questions asked (a No ends it with
// nothing written), the receipts' cost centre and chart entry picked, the plan written and its summary shown.
// The pickers are those installed with TBoletoUtil::SetSeletoresRetorno.
void ProcessaRetorno(TBoletoUtil& util);

}  // namespace qv::finance::boletos

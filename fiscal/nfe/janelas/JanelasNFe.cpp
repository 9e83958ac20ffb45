#include "fiscal/nfe/janelas/JanelasNFe.h"

#include "core/gui/RegistroJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_CartaCorrecaoNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Inutilizacao_cte.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/registro/NFe.h"
#include "core/gui/PesquisaUseCase.h"
#include "fiscal/nfe/janelas/Form_Input_Ajuste_NFCe.h"
#include "fiscal/nfe/janelas/Form_Input_NFECFOP.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/janelas/Form_Input_CalculaIcmsStRetido_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_ProdutoDI_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_Veiculos_Transportador_NFe.h"
#include "fiscal/nfe/janelas/Form_XML.h"

namespace qv::nfe {

void RegistraJanelasNFe() {
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NFe>("TForm_Cadastro_NFe");
  // Shown modally by the windows that start a series.
  qv::core::gui::TRegistroJanelas::Registra<TForm_NumeroSerie>("TForm_NumeroSerie", false);
  // Opened modally by the NF-e window for the note it shows.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CartaCorrecaoNFe>("TForm_Cadastro_CartaCorrecaoNFe", false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Inutilizacao_cte>("TForm_Inutilizacao_cte", false);
  // The NF-e driver's dialogs, and its mail after an authorisation.
  TNFeUtils::SetEnviaEmail([](TNFe& n) { TNFeUtils(false, false).EnviaEmail(n); });
  TNFeUtils::SetDialogoInutilizacao([](TFaixaInutilizacao& f) {
    TForm_Inutilizacao_cte d;
    d.exec();
    if (!d.saida) return false;
    f = d.Faixa();
    return true;
  });
  TNFeUtils::SetEscolhePasta([](const std::string& inicio) { return qv::core::gui::TBuscaDiretorioUseCase::executar(inicio); });
  TNFeUtils::SetAbrePasta([](const std::string& pasta) { qv::core::gui::TAbreDiretorioUseCase::executar(pasta); });
  // The builders of new notes from other documents ask their questions on the screen.
  InstalaRespostas(&RespostasDaJanela());
  // Shown modally by their callers: the CFOP of an order with tax substitution, a generated XML.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_NFECFOP>("TForm_Input_NFECFOP", false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_XML>("TForm_XML", false);
  // The adjusting NF-e over consumer receipts, opened modally by the NF-e window.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_Ajuste_NFCe>("TForm_Input_Ajuste_NFCe", false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_ProdutoDI_NFe>("TForm_Input_ProdutoDI_NFe", false);
  // The item's withheld-ST calculation and the carrier's vehicles, shown modally by the NF-e window.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_CalculaIcmsStRetido_NFe>("TForm_Input_CalculaIcmsStRetido_NFe",
                                                                                false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_Veiculos_Transportador_NFe>(
      "TForm_Input_Veiculos_Transportador_NFe", false);
}

}  // namespace qv::nfe

#include "fiscal/services/receipts/JanelasRecibos.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/RegistroJanelas.h"
#include "fiscal/services/receipts/Form_Cadastro_NFCe.h"
#include "fiscal/services/receipts/NFCe.h"

namespace qv::servicos {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {780, "tabDocumentoFiscais", "Saída Emissão", "NFC-e", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_NFCe"},
    {790, "tabDocumentoFiscais", "Saída Emissão", "SAT (CF-e)", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_CFe"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Documentos Fiscais", 516, "Emissão NFC-e", "Form_Cadastro_NFCe", 1, "Consultar"},
    {"Documentos Fiscais", 516, "Emissão NFC-e", "Form_Cadastro_NFCe", 2, "Opções Fiscais"},
    {"Documentos Fiscais", 516, "Emissão NFC-e", "Form_Cadastro_NFCe", 3, "Excluir"},
    {"Documentos Fiscais", 520, "Emissão CF-e", "Form_Cadastro_CFe", 1, "Consultar"},
    {"Documentos Fiscais", 520, "Emissão CF-e", "Form_Cadastro_CFe", 2, "Opções Fiscais"},
    {"Documentos Fiscais", 520, "Emissão CF-e", "Form_Cadastro_CFe", 3, "Excluir"},
};

}  // namespace

void RegistraJanelasRecibos() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesNFCe();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NFCe>("TForm_Cadastro_NFCe");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CFe>("TForm_Cadastro_CFe");
}

}  // namespace qv::servicos

#include "fiscal/cte/janelas/JanelasCTe.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTeOS.h"
#include "fiscal/cte/janelas/Form_Cadastro_Cc_Cte.h"
#include "fiscal/cte/janelas/Form_Input_DadosEntregaCTe.h"

namespace qv::cte {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {740, "tabDocumentoFiscais", "Saída Emissão", "CT-e", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_CTe"},
    {750, "tabDocumentoFiscais", "Saída Emissão", "CT-e OS", 3, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_CTeOS"},
    {800, "tabDocumentoFiscais", "Saída Emissão", "Prestação em Desacordo(Tomador)", 0, qv::app::TAcaoComando::PrestacaoDesacordo, nullptr, -1, nullptr, "btnPrestacaoDesacordo"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Documentos Fiscais", 504, "Emissão CT-e", "Form_Cadastro_Cte", 1, "Consultar"},
    {"Documentos Fiscais", 504, "Emissão CT-e", "Form_Cadastro_Cte", 2, "Inserir"},
    {"Documentos Fiscais", 504, "Emissão CT-e", "Form_Cadastro_Cte", 3, "Alterar"},
    {"Documentos Fiscais", 504, "Emissão CT-e", "Form_Cadastro_Cte", 4, "Excluir"},
    {"Documentos Fiscais", 504, "Emissão CT-e", "Form_Cadastro_Cte", 5, "Opções Fiscais"},
    {"Documentos Fiscais", 511, "Emissão CT-e OS", "Form_Cadastro_CteOS", 1, "Consultar"},
    {"Documentos Fiscais", 511, "Emissão CT-e OS", "Form_Cadastro_CteOS", 2, "Inserir"},
    {"Documentos Fiscais", 511, "Emissão CT-e OS", "Form_Cadastro_CteOS", 3, "Alterar"},
    {"Documentos Fiscais", 511, "Emissão CT-e OS", "Form_Cadastro_CteOS", 4, "Excluir"},
    {"Documentos Fiscais", 511, "Emissão CT-e OS", "Form_Cadastro_CteOS", 5, "Opções Fiscais"},
    {"Documentos Fiscais", 512, "Carta de Correção CTE", "Form_Cadastro_Cc_Cte", 1, "Consultar"},
    {"Documentos Fiscais", 512, "Carta de Correção CTE", "Form_Cadastro_Cc_Cte", 2, "Inserir"},
    {"Documentos Fiscais", 512, "Carta de Correção CTE", "Form_Cadastro_Cc_Cte", 3, "Alterar"},
    {"Documentos Fiscais", 512, "Carta de Correção CTE", "Form_Cadastro_Cc_Cte", 4, "Excluir"},
    {"Documentos Fiscais", 512, "Carta de Correção CTE", "Form_Cadastro_Cc_Cte", 5, "Opções Fiscais"},
    {"Documentos Fiscais", 517, "Carta de Correção CTE OS", "Form_Cadastro_Cc_CteOs", 1, "Consultar"},
    {"Documentos Fiscais", 517, "Carta de Correção CTE OS", "Form_Cadastro_Cc_CteOs", 2, "Inserir"},
    {"Documentos Fiscais", 517, "Carta de Correção CTE OS", "Form_Cadastro_Cc_CteOs", 3, "Alterar"},
    {"Documentos Fiscais", 517, "Carta de Correção CTE OS", "Form_Cadastro_Cc_CteOs", 4, "Excluir"},
    {"Documentos Fiscais", 517, "Carta de Correção CTE OS", "Form_Cadastro_Cc_CteOs", 5, "Opções Fiscais"},
};

}  // namespace

void RegistraJanelasCTe() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // The window creates what it edits by class name: the CT-e with its lists, not a plain record.
  RegistraClassesCte();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CTe>("TForm_Cadastro_CTe");
  // Opened modally by the CT-e window for the listed document.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Cc_Cte>("TForm_Cadastro_Cc_Cte", false);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_CTeOS>("TForm_Cadastro_CTeOS");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Cc_CteOs>("TForm_Cadastro_Cc_CteOs", false);
  // A party not registered yet is registered from its look-up ("Incluir Novo") and then picked.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPessoa", "TForm_Cadastro_Pessoa");
  // The delivery events ask their data in the delivery dialog, which the CT-e window's events open.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_DadosEntregaCTe>("TForm_Input_DadosEntregaCTe", false);
  TCteUtils::SetDialogoEntrega(PedeDadosEntrega);
}

}  // namespace qv::cte

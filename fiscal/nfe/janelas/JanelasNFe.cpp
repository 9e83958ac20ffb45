#include "fiscal/nfe/janelas/JanelasNFe.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "fiscal/nfe/janelas/Form_Cadastro_CartaCorrecaoNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_PartilhaDas.h"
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

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {730, "tabDocumentoFiscais", "Saída Emissão", "NF-e", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_NFe"},
    {995, "TabUtilitarios", "Configurações", "Partilha do DAS", 1, qv::app::TAcaoComando::AbreJanela,
     "TForm_Cadastro_PartilhaDas"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Documentos Fiscais", 503, "Emissão NF-e", "Form_Cadastro_Nfe", 1, "Consultar"},
    {"Documentos Fiscais", 503, "Emissão NF-e", "Form_Cadastro_Nfe", 2, "Inserir"},
    {"Documentos Fiscais", 503, "Emissão NF-e", "Form_Cadastro_Nfe", 3, "Alterar"},
    {"Documentos Fiscais", 503, "Emissão NF-e", "Form_Cadastro_Nfe", 4, "Excluir"},
    {"Documentos Fiscais", 503, "Emissão NF-e", "Form_Cadastro_Nfe", 5, "Opções Fiscais"},
    {"Documentos Fiscais", 513, "Carta de Correção NFE", "Form_Cadastro_CartaCorrecaoNFe", 1, "Consultar"},
    {"Documentos Fiscais", 513, "Carta de Correção NFE", "Form_Cadastro_CartaCorrecaoNFe", 2, "Inserir"},
    {"Documentos Fiscais", 513, "Carta de Correção NFE", "Form_Cadastro_CartaCorrecaoNFe", 3, "Alterar"},
    {"Documentos Fiscais", 513, "Carta de Correção NFE", "Form_Cadastro_CartaCorrecaoNFe", 4, "Excluir"},
    {"Documentos Fiscais", 513, "Carta de Correção NFE", "Form_Cadastro_CartaCorrecaoNFe", 5, "Opções Fiscais"},
    {"Utilitários", 640, "Partilha do DAS", "Form_Cadastro_PartilhaDas", 1, "Consultar"},
    {"Utilitários", 640, "Partilha do DAS", "Form_Cadastro_PartilhaDas", 2, "Inserir"},
    {"Utilitários", 640, "Partilha do DAS", "Form_Cadastro_PartilhaDas", 3, "Alterar"},
    {"Utilitários", 640, "Partilha do DAS", "Form_Cadastro_PartilhaDas", 4, "Excluir"},
};

}  // namespace

void RegistraJanelasNFe() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NFe>("TForm_Cadastro_NFe");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_PartilhaDas>("TForm_Cadastro_PartilhaDas");
  qv::core::TDAOConexao::RegistraTraducaoErro(
      "partilha_das_mes_atividade_uk",
      "Já há a partilha do DAS desta competência e atividade: altere a que existe (Utilitários › Partilha do DAS).");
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

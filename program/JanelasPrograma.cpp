/*
 * Joins the program's modules into one whole: PreparaPrograma sets the mode for andares, then
 * registers every listed module's windows, then the effects that finance, sales and stock attach
 * to the NF-e. Two links between modules are made along the way, as callbacks rather than direct
 * calls: the Tovanel kinds are read from the finance module's Pix service, and the desacordo
 * action runs CT-e code. Both do their work only when called, so registering them neither queries
 * the provider nor opens a dialog.
 */
#include "program/JanelasPrograma.h"

#include "app/cadastros/CarregaCombosTovanel.h"
#include "app/cadastros/Form_Cadastro_Usuario.h"
#include "app/integracao/Form_Cadastro_API_Key.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/data/AndaresRegistro.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/ListasCadastro.h"
#include "church/janelas/JanelasIgreja.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "finance/receber/TovanelServicePix.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "fiscal/cte/janelas/JanelasCTe.h"
#include "fiscal/mdfe/janelas/JanelasMDFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "fiscal/services/doccob/janelas/Form_Financeiro_Doccob.h"
#include "fiscal/services/entrada/Form_Cadastro_NotaServicoEntrada.h"
#include "fiscal/services/nfse/Form_Cadastro_NFSe.h"
#include "fiscal/services/receipts/JanelasRecibos.h"
#include "fleet/janelas/JanelasFrota.h"
#include "integrations/ecommerce/janelas/Form_Utilitario_Integracao_Tray.h"
#include "integrations/fidelidade/janelas/JanelasFidelidade.h"
#include "purchases/janelas/JanelasCompras.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "sales/EfeitosPedidoNFe.h"
#include "sales/janelas/JanelasVendas.h"
#include "stock/EfeitosOrigensNFe.h"
#include "stock/janelas/JanelasEstoque.h"
#include "stock/movimentos/janelas/JanelasMovimentosEstoque.h"
#include "taxfiles/janelas/JanelasArquivosFiscais.h"
#include "platform/os/InstallRoot.h"

#include <QFileDialog>

namespace qv::app {

namespace {

// The configuration's Tovanel kinds as the Pix provider lists them for the logged company.
class TProvedorTiposTovanelPix : public IProvedorTiposTovanel {
 public:
  // The four lists differ only in the Pix method handed to Lista, so a further kind needs a method
  // of that same signature.
  std::vector<TTipoTovanel> CarregaComboMulta() override { return Lista(&Pix::CarregaComboMulta); }
  std::vector<TTipoTovanel> CarregaComboJuros() override { return Lista(&Pix::CarregaComboJuros); }
  std::vector<TTipoTovanel> CarregaComboReducao() override { return Lista(&Pix::CarregaComboReducao); }
  std::vector<TTipoTovanel> CarregaComboDesconto() override { return Lista(&Pix::CarregaComboDesconto); }

 private:
  using Pix = qv::finance::TTovanelServicePix;
  // Access data and service are built anew on each call; nothing is kept here between one list and
  // the next.
  static std::vector<TTipoTovanel> Lista(std::vector<qv::finance::TComboTipo> (Pix::*tipo)()) {
    // An installation without the provider's address does not use it: no kinds, and nothing to warn about.
    auto acesso = Pix::DaEmpresa();
    if (acesso.baseUrl.empty()) return {};
    // The address has to be tested before this line, because acesso is moved from here.
    Pix servico(std::move(acesso));
    std::vector<TTipoTovanel> lista;
    // The loop takes each item by non-const reference so its description can be moved out of the
    // returned vector, which lives until the loop ends. Order and Ids are kept: three kinds in
    // give three out, and none give an empty list.
    for (auto& t : (servico.*tipo)()) lista.push_back({t.Id, std::move(t.Descricao)});
    return lista;
  }
};

}  // namespace

void RegistraJanelasPrograma() {
  // With every room registered, a role nobody installed is a room that forgot its class, not a lower
  // room's test program: refused, never a plain record.
  qv::core::papeis::ExigeInstalados(true);
  // Every window's look-up lists, base window or not, follow the registers written meanwhile.
  qv::core::gui::VigiaListasCadastro();
  RegistraJanelasIntegracao();
  RegistraJanelasSistema();
  qv::registers::RegistraJanelasCadastros();
  qv::ecommerce::RegistraJanelasEcommerce();
  qv::finance::RegistraJanelasFinanceiro();
  // The configuration's Tovanel kinds come from the Pix provider.
  SetProvedorTiposTovanel(std::make_shared<TProvedorTiposTovanelPix>());
  qv::reports::RegistraRelatorios();
  qv::estoque::RegistraJanelasEstoque();
  qv::estoque::RegistraJanelasMovimentosEstoque();
  qv::vendas::RegistraJanelasVendas();
  qv::nfe::RegistraJanelasNFe();
  qv::cte::RegistraJanelasCTe();
  qv::mdfe::RegistraJanelasMDFe();
  qv::servicos::RegistraJanelasRecibos();
  qv::doccob::RegistraJanelasDoccob();
  qv::servicos::RegistraJanelasEntrada();
  qv::servicos::RegistraJanelasNFSe();
  qv::compras::RegistraJanelasCompras();
  qv::frota::RegistraJanelasFrota();
  qv::fidelidade::RegistraJanelasFidelidade();
  qv::igreja::RegistraJanelasIgreja();
  qv::arquivosfiscais::RegistraJanelasArquivosFiscais();
  qv::app::SetAcaoPrestacaoDesacordo([] {
    // Checked when the action runs, not at registration, so a chooser installed by then is kept
    // instead of being replaced by the file dialog.
    if (!qv::cte::EscolheCteDesacordoInstalado())
      qv::cte::TCteUtils::SetEscolheCteDesacordo([] {
        // Cancelling the dialog yields an empty path. The first filter is the one selected at
        // opening: it shows "123-cte.xml", while "123.xml" appears only under the second or third.
        return QFileDialog::getOpenFileName(
                   nullptr, QStringLiteral("Selecione o CTe para enviar o Evento de Prestação de Serviço em Desacordo"),
                   QString::fromStdString(qv::os::InstallRoot::Caminho().string()),
                   QStringLiteral("Arquivos CTe (*-cte.xml);;Arquivos XML (*.xml);;Todos os Arquivos (*.*)"))
            .toStdString();
      });
    qv::cte::ExecutaPrestacaoDesacordo();
  });
}

// Kept apart from the window registrations; within this file only PreparaPrograma calls it, after
// them.
void RegistraEfeitosNFePrograma() {
  qv::finance::RegistraEfeitosReceberNFe();
  qv::vendas::RegistraEfeitosPedidoNFe();
  qv::estoque::RegistraEfeitosOrigensNFe();
}

void PreparaPrograma() {
  // Set first, so that whatever the registrations below do already runs under Recusa.
  qv::core::andares::DefineModo(qv::core::andares::Modo::Recusa);
  RegistraJanelasPrograma();
  RegistraEfeitosNFePrograma();
}

}  // namespace qv::app

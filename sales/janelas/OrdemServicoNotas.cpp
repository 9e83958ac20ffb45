// The fiscal documents a billed service order is turned into: its products into a new NF-e on the
// NF-e window, its services into a new NFS-e on the NFS-e window (both built with no window in
// sales/nfe). Neither is saved here: the user checks and saves the document in its window, and that
// save links it to the order.
#include <memory>
#include <string>

#include <QString>

#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"
#include "finance/receber/CobrancaTitulos.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "sales/OrdemServico.h"
#include "sales/janelas/Form_Cadastro_OrdemServico.h"
#include "sales/janelas/PedidoNFe.h"
#include "sales/nfe/NFeOrdemServico.h"
#include "sales/nfe/NFSeOrdemServico.h"

namespace qv::vendas {

namespace {

// The builder's notices in a message box, its wait screen the program's.
class RespostasDaJanela : public qv::servicos::TRespostasMontagemNFSe {
 public:
  void Avisa(const std::string& texto) override { qv::core::gui::API::Mensagem(texto, qv::core::TmAviso); }
  void Espera(bool mostra, const std::string& texto) override {
    if (mostra) qv::ui::service().showWait(QString::fromStdString(texto), false);
    else qv::ui::service().closeWait();
  }
};

}  // namespace

void TForm_Cadastro_OrdemServico::GerarNFeOrdemServico() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // Built with no window; the NF-e window opens on the note once the wait screen is gone. This
  // window closes once the building starts (after the NF-e window opens), also after an error.
  auto nfe = std::make_unique<qv::nfe::TNFeEmMontagem>();
  std::unique_ptr<FechaAoConcluir> fecha;
  if (MontaNFeOrdemServico(codigo, *nfe, [this, &fecha] { fecha = std::make_unique<FechaAoConcluir>(this); }))
    qv::nfe::AbreNaJanelaNFe(std::move(nfe));
}

void TForm_Cadastro_OrdemServico::GerarNFSeOrdemServico() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // Without an NFS-e window in this installation, or the right to insert one, nothing is built. Until the NFS-e
  // window holds the note (a refusal, a service not found, the first number given up) this window
  // stays; then it closes, and the NFS-e window opens it again.
  std::unique_ptr<qv::finance::cobranca::IJanelaNFSeTitulo> janela;
  qv::servicos::TNFSeEmMontagem nfse;
  RespostasDaJanela respostas;
  const bool montada = MontaNFSeOrdemServico(
      codigo, nfse,
      [&janela] {
        janela = qv::finance::cobranca::CriaJanelaNFSe();
        janela->ConfereNovaNFSe();
      },
      respostas);
  if (!montada || !janela) return;
  janela->AbreNaMontagem(nfse);
  close();
  janela->Mostra();
}

}  // namespace qv::vendas

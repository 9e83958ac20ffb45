/*
 * Builds the options menu of the order window and carries out its entries on the order selected in
 * the search list. Estornar, cancel, finish and the two plain reserve entries share one path,
 * Executa: read the state, refuse or ask, act under the wait screen, search again. Billing has its
 * own path through the receipt screen, and LeFaturamentoNaGravacao performs its first reads ahead
 * of time, during the order's save. Clonar instead loads the selected order into the window's own
 * data sets as a new, unsaved one.
 */
#include "sales/janelas/OpcoesPedido.h"

#include <filesystem>
#include <functional>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/os/InstallRoot.h"
#include "platform/data/DataSet.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "sales/AcoesPedido.h"
#include "sales/GeraPedidoXml.h"
#include "sales/Pedido.h"
#include "sales/janelas/CamposPedido.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/Form_Recebimento.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/janelas/PedidoNFe.h"
#include "sales/janelas/StatusEnvioPedido.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace {

using pedido_detail::Dinheiro;
using pedido_detail::EmEdicao;
using pedido_detail::Moeda;
using pedido_detail::Q;

}  // namespace

namespace {

// Reads the state by key instead of trusting the list row, which may be older than the database.
// With no selected row it returns a default SituacaoPedido, and the callers' checks have to deal
// with that.
SituacaoPedido Selecionado(TForm_Cadastro_Pedido& j) {
  auto& p = j.cdsPesquisa;
  if (!p.Active() || p.IsEmpty()) return {};
  return LeSituacaoPedido(p.FieldByName("CODIGO").AsInteger());
}

// Checks, asks when there is a question, runs under the wait screen and refreshes the list, also
// when the action raised.
void Executa(TForm_Cadastro_Pedido& j, std::function<std::string(const SituacaoPedido&)> recusa, const char* pergunta,
             const char* espera, std::function<void(std::int64_t)> acao) {
  qv::ui::guarded([&] {
    const auto s = Selecionado(j);
    // An empty text from recusa means the action may go on; otherwise the text is shown as the
    // warning and nothing is asked or run.
    if (const auto r = recusa(s); !r.empty()) {
      API::Mensagem(r, qv::core::TmAdvertencia);
      return;
    }
    // A null pergunta skips the confirmation, as the two reserve entries do.
    if (pergunta && !API::Mensagem(pergunta, qv::core::TmConfirma)) return;
    API::TelaEspera(true, espera);
    try {
      acao(s.codigo);
    } catch (...) {
      // The wait screen closes before the error travels on, and the list is searched again because
      // the action may have changed data before it failed.
      API::TelaEspera(false);
      j.Pesquisar();
      throw;
    }
    API::TelaEspera(false);
    j.Pesquisar();
  });
}

void FaturaPedido(TForm_Cadastro_Pedido& j);

void Faturar(TForm_Cadastro_Pedido& j) {
  // What the order's save read for its billing serves here: the billing's save refuses an order
  // whose state changed since.
  qv::ui::guarded([&] { qv::core::GatewaySQL().TomaGuardadas([&] { FaturaPedido(j); }); });
}

// Works in stages: read, refuse by order state, refuse by configuration, fill the screen, show it,
// refresh the list. The screen object exists before the checks because its own reads share the
// first request; after a refusal it is destroyed without having been shown.
void FaturaPedido(TForm_Cadastro_Pedido& j) {
  {
    // The order's state and what the receipt screen opens with need only the order's key: one request.
    // The screen is filled only once the order may be billed.
    auto& lista = j.cdsPesquisa;
    // Without a selected row the code is 0, nothing is read, and RecusaFaturar receives a default
    // state.
    const std::int64_t codigo = lista.Active() && !lista.IsEmpty() ? lista.FieldByName("CODIGO").AsInteger() : 0;
    TForm_Recebimento_Pedido tela(&j);
    SituacaoPedido s;
    if (codigo > 0) {
      qv::data::DataSet situacao;
      // The state is taken out of the data set only after EmUmPedido returns, since the reads
      // inside it are sent together.
      qv::core::EmUmPedido([&] {
        LeSituacaoPedido(codigo, situacao);
        tela.LeParaRecebimento(codigo);
      });
      s = SituacaoLida(situacao);
    }
    if (const auto r = RecusaFaturar(s); !r.empty()) {
      API::Mensagem(r, qv::core::TmAdvertencia);
      return;
    }
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPEDIDO);
    const auto& p = cfg.Pedido();
    // The three codes for cash receipts come from the logged company's order configuration and are
    // checked before the user sees the receipt screen.
    if (const auto r = RecusaRecebimentoDinheiro(p.codcontarecdinheiro(), p.codplanocontarecdinheiro(),
                                                 p.codcentrocustorecdinheiro());
        !r.empty()) {
      API::Mensagem(r, qv::core::TmAdvertencia);
      return;
    }
    API::TelaEspera(true, "Carregando, aguarde..");
    try {
      // On an error the wait screen is closed first and the exception then reaches the guard in
      // Faturar.
      tela.IniciaRecebimento(s.codigo);
    } catch (...) {
      API::TelaEspera(false);
      throw;
    }
    API::TelaEspera(false);
    // The list shown after the billing comes in the billing's request.
    j.GravaComPesquisa([&] { tela.exec(); });
    // Runs however the receipt screen was closed, because the result of exec is not examined.
    j.Repesquisa();
  }
}

}  // namespace

// The reads in the callback mirror those FaturaPedido makes first, so a read added there must be
// added here too if it is to be prepared by the save.
void LeFaturamentoNaGravacao(TForm_Cadastro_Pedido& janela, const qv::core::TClasseBase& pedido) {
  const qv::core::TCampos* chave = pedido.CampoByName("CODIGO");
  if (!chave) return;
  // A saved order passes its code and 0 as the reserved key, for example 120 and 0. A new order
  // has no code yet, so it passes 0 and the key's reservation, and the callback receives the key
  // to read by as k.
  const std::int64_t codigo = chave->Valor().IsEmptyOrNull() ? 0 : chave->Valor().AsInt64();
  // A user who saves an order mostly bills it next: the billing then sends its save alone, its
  // status guard refusing an order another workstation billed, cancelled or changed meanwhile.
  qv::core::GatewaySQL().LeParaAcaoSeguinte(codigo, codigo > 0 ? 0 : chave->ChaveReservada(), [&](std::int64_t k) {
    qv::data::DataSet situacao;
    LeSituacaoPedido(k, situacao);
    // This screen is never shown; it exists only to issue the same reads as the one opened for
    // billing.
    TForm_Recebimento_Pedido tela(&janela);
    tela.LeParaRecebimento(k);
  }, "TPedido");
}

namespace {

// Writes the selected order's XML without fiscal value into a folder the user picks.
void GeraXmlPedido(TForm_Cadastro_Pedido& j) {
  // Works on the current row of the search list, so a caller that has searched again must first
  // return to the right row.
  auto& p = j.cdsPesquisa;
  if (!p.Active() || p.IsEmpty()) {
    API::Mensagem("Informe pedido para continuar!", qv::core::TmAdvertencia);
    return;
  }
  if (p.FieldByName("STATUS").AsString() == "C") {
    API::Mensagem("Pedido já cancelado. Não é possível gerar NF-e.", qv::core::TmAdvertencia);
    return;
  }
  std::string xml;
  {
    // The inner block ends the wait screen before the folder dialog opens. Building the XML first
    // also means that an error there comes before the user has picked a folder.
    const qv::core::gui::EsperaAberta espera("Gerando Xml, aguarde...");
    TGeraPedidoXml gerador;
    gerador.IdPedido = p.FieldByName("CODIGO").AsInteger();
    gerador.Gerar(xml);
  }
  const auto pasta = SaidaImpressaoPedido().escolhePasta(qv::os::InstallRoot::Caminho().string() + "/");
  if (pasta.empty()) {
    API::Mensagem("Informe um caminho para salvar", qv::core::TmAdvertencia);
    return;
  }
  if (!std::filesystem::is_directory(pasta)) return;
  // The file is named after the order number the user knows, while the XML was generated from the
  // internal key CODIGO.
  const auto arquivo = std::filesystem::path(pasta) / ArquivoXmlPedido(p.FieldByName("NUMEROPEDIDO").AsInteger());
  qv::text::GravaArquivo(arquivo, xml);
  API::Mensagem("Arquivo salvo em:" + pasta, qv::core::TmAviso);
}

// An order whose stock is already taken (or received) only gets its XML, when the user wants it;
// otherwise the reserve is taken first.
void ReservaEXml(TForm_Cadastro_Pedido& j) {
  qv::ui::guarded([&] {
    const auto s = Selecionado(j);
    if (s.codigo <= 0) {
      API::Mensagem("Informe pedido para continuar!", qv::core::TmAdvertencia);
      return;
    }
    if (s.status == "C") {
      API::Mensagem("Pedido já cancelado. Não é possível gerar NF-e.", qv::core::TmAdvertencia);
      return;
    }
    if (s.gerarEstoque == "S" || s.statusFinanceiro == "R") {
      if (API::Mensagem("Estoque já reservado, deseja gerar Xml?", qv::core::TmConfirma)) {
        GeraXmlPedido(j);
        return;
      }
    }
    if (s.gerarEstoque == "S") return;
    {
      const qv::core::gui::EsperaAberta espera("Alterando pedido, aguarde...");
      // The flag true takes the reserve; false, used by the menu's undo entry, gives it back.
      ReservaSemFaturar(s.codigo, true);
    }
    j.Pesquisar();
    // The new search may leave the cursor on another order, and GeraXmlPedido reads the current
    // row. Without this step the XML could be that of a different order.
    j.cdsPesquisa.Locate("CODIGO", {qv::data::Variant(s.codigo)});
    GeraXmlPedido(j);
  });
}

}  // namespace

void InstalaOpcoesPedido(TForm_Cadastro_Pedido& j) {
  auto* pesquisa = j.Barra(3);
  auto* grupo = new qv::ui::RibbonGroup(QStringLiteral("Opções"), pesquisa->parentWidget());
  grupo->setObjectName(QStringLiteral("bmOpcoesPedido"));
  // Places the new group directly after the search group. The cast gives null when the parent's
  // layout is not a box layout, and the group is then not inserted into it.
  if (auto* linha = qobject_cast<QBoxLayout*>(pesquisa->parentWidget()->layout()))
    linha->insertWidget(linha->indexOf(pesquisa) + 1, grupo);
  auto* botao = grupo->addButton(QStringLiteral("btnOpcoesPedido"), QStringLiteral("Opções Pedido"));
  auto* menu = new QMenu(botao);
  botao->setMenu(menu);
  // A click opens the menu at once, as the button has no action of its own.
  botao->setPopupMode(QToolButton::InstantPopup);
  // A null secao keeps the entry under the section opened before it. The window is the
  // connection's context object, so Qt drops the connection when the window is destroyed.
  auto acao = [&](const char* secao, const char* nome, const char* texto, std::function<void()> f) {
    if (secao) menu->addSection(QString::fromUtf8(secao));
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    QObject::connect(a, &QAction::triggered, &j, f);
  };
  // The entries run long after this function has returned, so they capture the window's pointer by
  // value.
  TForm_Cadastro_Pedido* jp = &j;
  acao("Status Andamento", "blbStatusAndamento", "Alterar Status Andamento", [jp] { AlteraStatusAndamento(*jp); });
  // In the four printouts the number is 0 for a single copy and 1 for the double one; the last
  // argument is true for landscape and false for portrait.
  acao("Impressão", "dxBarLargeButton1", "Imprimir Paisagem", [jp] { ImprimePedido(*jp, 0, true); });
  acao(nullptr, "dxBarLargeButton11", "Imprimir Retrato", [jp] { ImprimePedido(*jp, 0, false); });
  acao(nullptr, "dxBarLargeButton8", "Imprimir Via Dupla Paisagem", [jp] { ImprimePedido(*jp, 1, true); });
  acao(nullptr, "dxBarLargeButton10", "Imprimir Via Dupla Retrato", [jp] { ImprimePedido(*jp, 1, false); });
  acao("Faturamento de Pedido", "dxBarLargeButton3", "Faturar", [jp] { Faturar(*jp); });
  acao(nullptr, "dxBarLargeButton6", "Estornar", [jp] {
    Executa(*jp, RecusaEstornar, "Deseja realmente estornar o pedido? ", "Estornando Conta movimento, aguarde...",
            [](std::int64_t k) {
              // An exception here skips the success message. The message appears from inside the
              // action, before Executa closes the wait screen and searches again.
              EstornaPedido(k);
              API::Mensagem("Pedido estornado com sucesso", qv::core::TmAviso);
            });
  });
  acao("Cancelamento", "dxBarLargeButton2", "Cancelar Pedido", [jp] {
    Executa(*jp, RecusaCancelar, "Deseja realmente cancelar o pedido?", "Cancelando pedido, aguarde...", CancelaPedido);
  });
  acao("Troca/Bonificação", "dxBarLargeButton7", "Baixar Pedido", [jp] {
    Executa(*jp, RecusaBaixar, "Deseja realmente finalizar o pedido?", "Finalizando pedido, aguarde...", BaixaPedido);
  });
  acao("Clonar Pedido", "dxBarLargeButton4", "Clonar", [jp] { qv::ui::guarded([jp] { jp->Clonar(); }); });
  acao("Estoque", "dxBarLargeGerarReserva", "Gerar Reserva Sem Faturar", [jp] {
    // The flag given to RecusaReserva must match the one given to ReservaSemFaturar, or the check
    // would be made for the opposite operation. The company's regime is read at each click, not
    // when the menu is built.
    Executa(*jp, [](const SituacaoPedido& s) { return RecusaReserva(s, true, EmpresaRegimeMei()); }, nullptr,
            "Alterando pedido, aguarde...", [](std::int64_t k) { ReservaSemFaturar(k, true); });
  });
  acao(nullptr, "dxBarLargeButton9", "Estornar Reserva Sem Faturar", [jp] {
    Executa(*jp, [](const SituacaoPedido& s) { return RecusaReserva(s, false, EmpresaRegimeMei()); }, nullptr,
            "Alterando pedido, aguarde...", [](std::int64_t k) { ReservaSemFaturar(k, false); });
  });
  acao(nullptr, "dxBarLargeButton16", "Gera Estoque Reserva e Xml Pedido", [jp] { ReservaEXml(*jp); });
  acao("Dados Envio", "blbDadosEnvio", "Dados Envio", [jp] { AlteraDadosEnvio(*jp); });
  // The NF-e entries are appended to this same menu, so they come after the ones above.
  InstalaNFePedido(j, menu);
}

// Turns the window from the search into the insertion of a copy: the source is read into the data
// sets, reworked by PreparaClone, and then the flags and controls that do not follow the data sets
// are set by hand.
void TForm_Cadastro_Pedido::Clonar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe um pedido para continuar!", TmAdvertencia);
    return;
  }
  qv::ui::EsperaAberta espera("Clonando pedido, aguarde...");
  // A clone is a new order, so it needs the right to insert. The check comes before the window's
  // data is discarded, and an early return closes the wait screen through the destructor of
  // espera.
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_Pedido", "Inserir", true)) return;
  TPedido origem;
  // A pending edit is dropped here; unsaved changes in the window do not survive a clone.
  if (EmEdicao(cdsDados)) cdsDados.Cancel();
  LimpaDados();
  cdsDados.EmptyDataSet();
  if (!origem.Read(cdsDados, cdsPesquisa.Fields(0).AsString()))
    throw AppError("Registro não localizado", cdsPesquisa.Fields(0).AsString());
  origem.DepoisDoRead();
  // The items are copied into cdsItens first because PreparaClone works on both data sets, not on
  // the order object.
  qv::core::TClasseBase::ListToClientDataSet(origem.ListItem(), cdsItens);
  PreparaClone(cdsDados, cdsItens, 0, qv::core::SessaoAtiva().IDUsuario());
  cdsDados.Edit();
  PreencheDataSetTempQuantidadeItensAlteracao();
  // The window gets a fresh order object instead of origem, which dies with this method. Together
  // with Incluindo this makes the window treat the data as an insertion and not as a change to the
  // source.
  vPedido = std::make_unique<TPedido>();
  Incluindo = true;
  alteracaoPermitida_ = true;
  // Yesterday is the earliest date allowed: on the 10th, the 9th can still be chosen. Qt also
  // raises a date already in the box when it lies below the new minimum, which matters for a clone
  // of an old order.
  edtDataEntrega_->setMinimumDate(QDate::currentDate().addDays(-1));
  gridItens_->setEnabled(true);
  // Zero checks button 0; other values check button 1.
  rgTipoPagamento_->button(cdsDados.FieldByName("AVISTAAPRAZO").AsInteger() == 0 ? 0 : 1)->setChecked(true);
  // The clamp keeps the button id between 0 and 2, so a stored 5 checks button 2 and a negative
  // value checks button 0. Without it button() could return null for an unknown id.
  rgTipoPedido_->button(std::clamp(qv::text::Estreito<int>(cdsDados.FieldByName("TIPOPEDIDO").AsInteger(), "TIPOPEDIDO"), 0, 2))
      ->setChecked(true);
  edtDescontoPedido_->setText(Dinheiro(Moeda(cdsDados.FieldByName("DESCONTO"))));
  ExibeDadosItem(false);
  MostraTotais();
  DepoisDeDeEditar();
  SetStatus(QStringLiteral("Inserindo"));
  edtDestinatario->setFocus();
}

}  // namespace qv::vendas

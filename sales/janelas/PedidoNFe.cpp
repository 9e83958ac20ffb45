/*
 * Turns orders from the search list into NF-e notes: the selected one at once, or several marked
 * in the grid as a single note. InstalaNFePedido wires the menu, a hidden marking bar and the
 * grid's space key. The several-orders path validates the list, swaps the bars and clears the
 * marks, then gathers the marked keys for the build. The marking mode has no flag: it is on while
 * the window's marking bar is not hidden. Marks live in the MARCADO field of cdsPesquisa, whose
 * cursor these functions move.
 */
#include "sales/janelas/PedidoNFe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"

namespace qv::vendas {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSet;
using qv::nfe::GravaCampo;
using qv::nfe::InteiroCampo;
using qv::nfe::TextoCampo;
using qv::nfe::ValorCampo;

FechaAoConcluir::~FechaAoConcluir() {
  if (janela_) janela_->close();
}

namespace {

// ---- marking mode ----

struct Marcacao {
  qv::ui::RibbonGroup* barra = nullptr;
};
// One map serves all order windows, keyed by address. An entry must go with its window, or a later
// window at the same address would find a dangling bar.
std::map<const TForm_Cadastro_Pedido*, Marcacao>& Marcacoes() {
  static std::map<const TForm_Cadastro_Pedido*, Marcacao> m;
  return m;
}
qv::ui::RibbonGroup* BarraMarcacao(const TForm_Cadastro_Pedido& j) {
  const auto it = Marcacoes().find(&j);
  return it == Marcacoes().end() ? nullptr : it->second.barra;
}
// isHidden tells whether the bar itself was hidden, so the mode stays on while a parent is merely
// off screen; isVisible would turn false then. A window without an entry is not in the mode.
bool EmMarcacao(const TForm_Cadastro_Pedido& j) {
  auto* b = BarraMarcacao(j);
  return b && !b->isHidden();
}

// Here c is the logical column, while moveSection takes visual positions, hence the visualIndex
// lookup: a column shown at position 5 moves to 0 and the five before it shift right.
void MostraColunaMarca(TForm_Cadastro_Pedido& j, bool mostra) {
  auto* g = j.Grid();
  if (!g) return;
  if (auto* m = qobject_cast<qv::core::gui::DataSetTableModel*>(g->model()))
    if (const int c = m->ColunaDoCampo("MARCADO"); c >= 0) {
      g->setColumnHidden(c, !mostra);
      // The mark comes first, where the user looks while marking.
      if (mostra) g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(c), 0);
    }
}

bool Marcado(const DataSet& p) {
  const auto* f = p.FindField("MARCADO");
  return f && !f->IsNull() && f->AsBoolean();
}

class TeclaMarca : public QObject {
 public:
  explicit TeclaMarca(TForm_Cadastro_Pedido& j) : QObject(&j), j_(j) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    // In marking mode the space is consumed even when SelecionaMarcado finds nothing to flip;
    // outside the mode it reaches the grid as usual.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space && EmMarcacao(j_)) {
      qv::ui::guarded([this] { SelecionaMarcado(j_); });
      return true;
    }
    return QObject::eventFilter(alvo, e);
  }

 private:
  TForm_Cadastro_Pedido& j_;
};

}  // namespace

// ---------------------------------------------------------------- one order

void GeraNFePedido(TForm_Cadastro_Pedido& j) {
  // The checks run in order and the first that fails gives the only message. Billing is required
  // only when TIPOPEDIDO is 0, so an unbilled row with TIPOPEDIDO 1 goes on. Refusals return
  // before fecha exists and leave the window open.
  auto& p = j.cdsPesquisa;
  auto aviso = [](const char* texto) { API::Mensagem(texto, TMensagem::TmAdvertencia); };
  if (!p.Active() || p.IsEmpty() || InteiroCampo(p, "CODIGO") <= 0) return aviso("Informe pedido para continuar!");
  if (TextoCampo(p, "STATUS") == "C") return aviso("Pedido já cancelado. Não é possível gerar NF-e.");
  if (InteiroCampo(p, "TIPODOCUMENTO") == 1)
    return aviso("Pedido já capturado por uma NF-e. Não é possível gerar NF-e novamente.");
  if (InteiroCampo(p, "TIPODOCUMENTO") == 2) return aviso("Pedido já capturado por uma NFC-e. Não é possível gerar NF-e.");
  if (TextoCampo(p, "STATUSFINANCEIRO") != "R" && InteiroCampo(p, "TIPOPEDIDO") == 0)
    return aviso("Pedido não foi faturado. Não é possível gerar NF-e.");
  const std::int64_t codigo = InteiroCampo(p, "CODIGO");
  const std::int64_t destinatario = InteiroCampo(p, "CODIGOEXTERNODESTINATARIO");

  // The order window closes when the fill ends, also after an error.
  struct Fecha {
    TForm_Cadastro_Pedido& j;
    ~Fecha() { j.close(); }
  } fecha{j};
  // Declared after fecha, so the window closes last, once AbreNaJanelaNFe has returned. It closes
  // too when MontaNFePedido returns false and no NF-e window opens.
  auto nota = std::make_unique<qv::nfe::TNFeEmMontagem>();
  if (MontaNFePedido(codigo, destinatario, *nota)) qv::nfe::AbreNaJanelaNFe(std::move(nota));
}

// ---------------------------------------------------------------- several orders

bool ValidaPesquisaGerarNFeVariosPedidos(TForm_Cadastro_Pedido& j) {
  // The scan stops at the first misfit: recipients 40, 40, 52 fail on the third row. It moves the
  // cursor the grid shares, so the controls are disabled meanwhile and the current key is kept to
  // be located again at the end.
  auto& p = j.cdsPesquisa;
  if (!p.Active() || p.IsEmpty()) return true;
  const auto atual = InteiroCampo(p, "CODIGO");
  p.DisableControls();
  p.First();
  const auto destinatario = InteiroCampo(p, "CODIGOEXTERNODESTINATARIO");
  bool ok = true;
  for (; ok && !p.Eof(); p.Next())
    ok = TextoCampo(p, "STATUS") == "N" && TextoCampo(p, "STATUSFINANCEIRO") == "R" &&
         InteiroCampo(p, "TIPODOCUMENTO") == 0 && InteiroCampo(p, "CODIGOEXTERNODESTINATARIO") == destinatario;
  p.EnableControls();
  p.Locate("CODIGO", {Variant(atual)});
  return ok;
}

// Showing the bar is what switches the mode, since EmMarcacao reads its state. The marks are not
// touched here; clearing them is left to the callers.
void HabilitaBotoesVariosPedidosNFe(TForm_Cadastro_Pedido& j, bool habilita) {
  j.ExibeAbaPesquisa(false);
  if (auto* b = BarraMarcacao(j)) b->setVisible(habilita);
  for (int n : {1, 3})
    if (auto* b = j.Barra(n)) b->setVisible(!habilita);
  if (auto* opcoes = j.findChild<QWidget*>(QStringLiteral("bmOpcoesPedido"))) opcoes->setVisible(!habilita);
  MostraColunaMarca(j, habilita);
}

void SaiMarcacaoVariosPedidos(TForm_Cadastro_Pedido& j) {
  if (EmMarcacao(j)) HabilitaBotoesVariosPedidosNFe(j, false);
}

// Each row gets its own Edit and Post, even if its mark already has the wanted value. Focus ends
// on the grid because the space key is filtered only there, and a click on the marking bar may
// have taken it away.
void MarcaDesmarcaTodosRegistros(TForm_Cadastro_Pedido& j, bool marcar) {
  auto& p = j.cdsPesquisa;
  {
    const qv::core::gui::EsperaAberta espera(marcar ? "Marcando registros." : "Desmarcando registros.");
    p.DisableControls();
    for (p.First(); !p.Eof(); p.Next()) {
      p.Edit();
      p.FieldByName("MARCADO").SetValue(Variant(marcar));
      p.Post();
    }
    p.EnableControls();
  }
  p.First();
  if (auto* g = j.Grid()) g->setFocus();
}

void SelecionaMarcado(TForm_Cadastro_Pedido& j) {
  auto& p = j.cdsPesquisa;
  if (!j.Grid() || !j.Grid()->isVisible() || !p.Active() || p.IsEmpty()) return;
  const bool marcado = Marcado(p);
  p.Edit();
  p.FieldByName("MARCADO").SetValue(Variant(!marcado));
  p.Post();
  p.Next();
}

void EntraMarcacaoVariosPedidos(TForm_Cadastro_Pedido& j) {
  if (!ValidaPesquisaGerarNFeVariosPedidos(j)) {
    API::Mensagem("Opção válida somente para pedidos \"Normais(Não Cancelados)\", \"Faturados\" e \"Sem Vínculo\" com "
                  "documento fiscal e de um único destinatário.\r\nRefaça a pesquisa para continuar!",
                  TMensagem::TmAdvertencia);
    return;
  }
  HabilitaBotoesVariosPedidosNFe(j, true);
  MarcaDesmarcaTodosRegistros(j, false);
}

void GeraNFeMarcados(TForm_Cadastro_Pedido& j) {
  // The loop leaves the cursor away from the user's row, and GerarNFeVariosPedidos reads the
  // recipient from the current one. That works because the mode is entered only when the listed
  // rows share one recipient.
  auto& p = j.cdsPesquisa;
  std::vector<std::int64_t> codigos;
  if (p.Active())
    for (p.First(); !p.Eof(); p.Next())
      if (Marcado(p)) codigos.push_back(InteiroCampo(p, "CODIGO"));
  GerarNFeVariosPedidos(j, qv::nfe::ListaDeCodigos(codigos));
}

// fecha stays empty until the builder calls back, so a stop before that leaves the window open
// with its marks, unlike GeraNFePedido, which closes after any build attempt. Being declared
// before nfe, it closes the window last.
void GerarNFeVariosPedidos(TForm_Cadastro_Pedido& j, const std::string& pCodigosPedido) {
  const std::int64_t destinatario = InteiroCampo(j.cdsPesquisa, "CODIGOEXTERNODESTINATARIO");
  // The order window closes once the building starts (after the NF-e window opens), also after an error.
  std::unique_ptr<FechaAoConcluir> fecha;
  auto nfe = std::make_unique<qv::nfe::TNFeEmMontagem>();
  if (MontaNFeVariosPedidos(pCodigosPedido, destinatario, *nfe,
                            [&j, &fecha] { fecha = std::make_unique<FechaAoConcluir>(&j); }))
    qv::nfe::AbreNaJanelaNFe(std::move(nfe));
}
// ---------------------------------------------------------------- the menu

void InstalaNFePedido(TForm_Cadastro_Pedido& j, QMenu* menu) {
  TForm_Cadastro_Pedido* jp = &j;
  menu->addSection(QStringLiteral("NF-e"));
  auto* um = menu->addAction(QStringLiteral("Gerar NF-e"));
  um->setObjectName(QStringLiteral("dxBarLargeButton5"));
  QObject::connect(um, &QAction::triggered, &j, [jp] { qv::ui::guarded([jp] { GeraNFePedido(*jp); }); });
  auto* varios = menu->addAction(QStringLiteral("Gerar NFe Vários Pedidos"));
  varios->setObjectName(QStringLiteral("dxBarLargeButton20"));
  QObject::connect(varios, &QAction::triggered, &j,
                   [jp] { qv::ui::guarded([jp] { EntraMarcacaoVariosPedidos(*jp); }); });

  // The marking bar, beside the search bar, hidden until the marking mode.
  auto* pesquisa = j.Barra(3);
  auto* barra = new qv::ui::RibbonGroup(QStringLiteral("Gerar NFe de Vários Pedidos"), pesquisa->parentWidget());
  barra->setObjectName(QStringLiteral("bmVariosPedidosNFe"));
  if (auto* linha = qobject_cast<QBoxLayout*>(pesquisa->parentWidget()->layout()))
    linha->insertWidget(linha->indexOf(pesquisa) + 1, barra);
  auto botao = [&](const char* nome, const char* texto, std::function<void()> f) {
    QObject::connect(barra->addButton(QString::fromLatin1(nome), QString::fromUtf8(texto)), &QToolButton::clicked, &j,
                     [f] { qv::ui::guarded(f); });
  };
  botao("blbGerarNFeVariosPedidos", "Gerar NF-e", [jp] { GeraNFeMarcados(*jp); });
  // Clearing the marks puts the cursor on the first row, so Last has to come after it to take
  // effect.
  botao("blbCancelarVariosPedidos", "Cancelar", [jp] {
    HabilitaBotoesVariosPedidosNFe(*jp, false);
    MarcaDesmarcaTodosRegistros(*jp, false);
    jp->cdsPesquisa.Last();
  });
  botao("blbMarcarTodosVariosPedidos", "Marcar Todos", [jp] { MarcaDesmarcaTodosRegistros(*jp, true); });
  botao("blbDesmarcarTodosVariosPedidos", "Desmarcar Todos", [jp] { MarcaDesmarcaTodosRegistros(*jp, false); });
  barra->setVisible(false);
  Marcacoes()[&j].barra = barra;
  // destroyed is emitted from the QObject destructor, when the derived window is already gone; the
  // pointer serves only as a map key and must not be dereferenced here.
  QObject::connect(&j, &QObject::destroyed, [jp] { Marcacoes().erase(jp); });

  if (auto* g = j.Grid()) {
    g->installEventFilter(new TeclaMarca(j));
    MostraColunaMarca(j, false);
    // A model reset can rebuild the header's sections, so the column's visibility and place are
    // applied again from the current mode.
    if (g->model())
      QObject::connect(g->model(), &QAbstractItemModel::modelReset, &j,
                       [jp] { MostraColunaMarca(*jp, EmMarcacao(*jp)); });
  }
}

}  // namespace qv::vendas

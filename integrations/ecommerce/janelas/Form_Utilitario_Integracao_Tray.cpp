/*
 * Runs the window that exchanges products, groups and orders with the e-commerce platform. The
 * in-memory data sets are the shared state: load methods fill them from the server's searches, the
 * grids show them through models, and the send methods turn their rows into requests for a TTray.
 * The product and group pages share TPaginaCatalogo, and their sends go through CursoAcao, which
 * confirms, narrows the list to the marked rows and runs the page's own closure. The order page
 * has no marks and works on whole lists. The progress statuses are loaded before the orders, whose
 * grids show them by name.
 */
#include "integrations/ecommerce/janelas/Form_Utilitario_Integracao_Tray.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/EditorDataHora.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/TeclaEspaco.h"
#include "core/net/Sessao.h"
#include "integrations/ecommerce/Tray.h"
#include "integrations/ecommerce/VinculosTray.h"
#include "platform/text/Inteiro.h"
#include "platform/text/MascaraNumero.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScreenFit.h"
#include "registers/Produto.h"
#include "sales/Pedido.h"

namespace qv::ecommerce {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

qv::data::Date DeQ(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

// One column of an in-memory list. The size is given for the text columns and stays 0 for the
// others.
struct Coluna {
  const char* nome;
  qv::data::TFieldType tipo;
  const char* legenda;
  int tamanho = 0;
};
// Two passes are needed: the definitions must all be added before CreateDataSet, and the captions
// are set on the fields found by name once the set exists.
void Cria(qv::data::DataSet& d, std::initializer_list<Coluna> colunas) {
  for (const auto& c : colunas) d.AddFieldDef(c.nome, c.tipo, c.tamanho);
  d.CreateDataSet();
  for (const auto& c : colunas) d.FieldByName(c.nome).DisplayLabel = c.legenda;
}

// The wait screen for as long as the scope lasts.
struct Espera {
  // The destructor also runs when an exception or an early return leaves the scope, so the screen
  // cannot stay up. Code that shows a message inside the scope calls TelaEspera(false) first; the
  // later close by the destructor then comes on top of that one.
  explicit Espera(const char* texto) { API::TelaEspera(true, texto); }
  ~Espera() { API::TelaEspera(false); }
};

// The grid is read-only here; the product page loosens the edit triggers afterwards. It is made
// without a parent and gets one when the caller adds it to a layout or a tab.
QTableView* Grade(qv::core::gui::DataSetTableModel& m) {
  auto* g = new QTableView;
  g->setModel(&m);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->hide();
  return g;
}

// The mechanics both catalogue lists share: a row is "S" once published, "N" until then, and
// MARCADO is the user's mark.
void MarcaLinhas(qv::data::DataSet& lista) {
  // Walks the list as it is filtered, so with the view on "Integrados" only the published rows are
  // marked. The view's filter looks at INTEGRADO and not at MARCADO, so a row stays in view while
  // it is being marked.
  Espera espera("Marcando Registros.");
  qv::data::ControlesParados parados(lista);
  for (lista.First(); !lista.Eof(); lista.Next()) {
    lista.Edit();
    lista.FieldByName("MARCADO").SetValue(Variant(true));
    lista.Post();
  }
}

void DesmarcaLinhas(qv::data::DataSet& lista) {
  Espera espera("Desmarcando Registros.");
  qv::data::ControlesParados parados(lista);
  // Every row, shown or not: a mark hidden by the view would still be sent.
  const bool filtrado = lista.Filtered();
  lista.SetFiltered(false);
  for (lista.First(); !lista.Eof(); lista.Next()) {
    // Rows without a mark are passed over, which spares an edit and a post for each of them.
    if (!lista.FieldByName("MARCADO").AsBoolean()) continue;
    lista.Edit();
    lista.FieldByName("MARCADO").SetValue(Variant(false));
    lista.Post();
  }
  // The filter was only switched off and its condition is still set, so switching it on again
  // brings back the same view.
  lista.SetFiltered(filtrado);
}

// The view chosen by the radio group (0 every row, 1 published, 2 still to publish); the marks go.
void FiltraLista(qv::data::DataSet& lista, int escolha, qv::core::gui::DataSetTableModel& modelo) {
  if (!lista.IsEmpty()) DesmarcaLinhas(lista);
  lista.SetFiltered(false);
  // A choice of 0 leaves the filter off. The numbers are the ids that FiltroIntegrado gives its
  // radio buttons, so both must change together.
  if (escolha > 0) {
    const std::string valor = escolha == 1 ? "S" : "N";
    // The text is captured by copy because the data set keeps the condition after this function
    // has returned.
    lista.SetFilter([valor](const qv::data::Registro& r) { return r["INTEGRADO"].AsString() == valor; });
    lista.SetFiltered(true);
  }
  modelo.Recarrega();
}

// Flips the mark of the current row and moves on to the next, so repeating the key marks one row
// after another. A grid that is not on screen changes nothing.
void InverteMarcacao(qv::data::DataSet& lista, const QTableView& grade) {
  if (lista.IsEmpty() || !grade.isVisible()) return;
  lista.Edit();
  lista.FieldByName("MARCADO").SetValue(Variant(!lista.FieldByName("MARCADO").AsBoolean()));
  lista.Post();
  lista.Next();
}

// Whether a row with this key is in the list, whatever the view shows.
bool NaLista(qv::data::DataSet& lista, const char* campo, std::int64_t chave) {
  // The filter is lifted for the search because a row hidden by the view would otherwise be missed
  // and then added a second time. Locate may move the current row of the list, so a caller cannot
  // count on staying where it was.
  const bool filtrado = lista.Filtered();
  lista.SetFiltered(false);
  const bool achou = lista.Locate(campo, {Variant(chave)});
  lista.SetFiltered(filtrado);
  return achou;
}

// An ampersand in the text makes the following letter the button's Alt shortcut in Qt.
QPushButton* Botao(const char* texto, const char* nome) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromUtf8(nome));
  return b;
}

// A button running one of the window's operations, its errors shown.
void Liga(TForm_Utilitario_Integracao_Tray* janela, QPushButton* b, void (TForm_Utilitario_Integracao_Tray::*f)()) {
  // The guard sits inside the slot because an exception must not travel out through Qt's event
  // loop.
  QObject::connect(b, &QPushButton::clicked, janela, [janela, f] { qv::ui::guarded([janela, f] { (janela->*f)(); }); });
}

// The entry's code editor: Enter on a blank code clears the entry and keeps the focus, Enter with a
// code looks it up, the ellipsis opens the look-up window; a code typed over a pick drops the pick
// (`solta`), so a save cannot list the old record under the new code.
void LigaCodigo(QWidget* dono, qv::core::gui::TButtonEdit* codigo, std::function<void()> limpa,
                std::function<void(bool)> pesquisa, std::function<void()> solta) {
  // The callbacks are captured by copy, since the connections live on after LigaCodigo has
  // returned.
  QObject::connect(codigo, &QLineEdit::returnPressed, dono, [codigo, limpa, pesquisa] {
    qv::ui::guarded([&] {
      if (codigo->text().trimmed().isEmpty()) {
        limpa();
        codigo->setFocus();
        return;
      }
      pesquisa(false);
    });
  });
  // textEdited is emitted for the user's typing and not for setText, so the code that a look-up
  // writes into the editor does not drop the pick it has just made.
  QObject::connect(codigo, &QLineEdit::textEdited, dono, [codigo, solta] {
    // A Tag of 0 means that nothing is picked. Testing it makes solta run on the first key typed
    // over a pick and not on each key after it.
    if (codigo->Tag != 0) solta();
  });
  QObject::connect(codigo, &qv::core::gui::TButtonEdit::botaoClicado, dono,
                   [pesquisa] { qv::ui::guarded([&] { pesquisa(true); }); });
}

// The record of `objeto`'s class whose code is typed in `codigo`, or the one picked in the look-up window
// (straight away for the ellipsis, or when no record has that code); none when the window is cancelled.
std::unique_ptr<qv::core::TClasseBase> LeOuEscolhe(std::unique_ptr<qv::core::TClasseBase> objeto,
                                                   const QLineEdit& codigo, bool porBotao) {
  if (!porBotao) {
    // Text that is not a number turns into 0 here, so the search is then made for code 0.
    objeto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo.text().trimmed().toLongLong()));
    // A successful read is not enough: a record whose CODIGO is absent or 0 counts as not found
    // and leads to the look-up window.
    if (objeto->Read() && objeto->GetCampo("CODIGO").TryInt64().value_or(0) != 0) return objeto;
    // Without this the look-up window would receive an object still limited to the code that has
    // just failed.
    objeto->LimpaFiltro();
  }
  // Ownership of the object passes to the search. The result can be empty, so callers test it
  // before use.
  return qv::core::gui::TPesquisa::PesquisaClasse(std::move(objeto));
}

// A titled box with its buttons in a row; a box across the page keeps them to the left.
QGroupBox* Barra(const std::string& titulo, const std::vector<QPushButton*>& botoes, bool largura) {
  auto* caixa = new QGroupBox(QString::fromStdString(titulo));
  auto* l = new QHBoxLayout(caixa);
  for (auto* b : botoes) l->addWidget(b);
  if (largura) l->addStretch();
  return caixa;
}

// The radio group of the list's view; every choice refreshes the view.
QButtonGroup* FiltroIntegrado(QWidget* dono, QHBoxLayout* onde, std::function<void()> aplica) {
  auto* grupo = new QButtonGroup(dono);
  // idClicked answers to a click and not to setChecked. Code that selects a radio button itself
  // therefore has to apply the filter as well, as the page change does.
  QObject::connect(grupo, &QButtonGroup::idClicked, dono, [aplica = std::move(aplica)] { qv::ui::guarded(aplica); });
  int id = 0;
  // The ids run from 0 in this order, which is the numbering FiltraLista expects; reordering the
  // captions would swap the views.
  for (const char* t : {"Todos", "Integrados", "Não Integrados"}) {
    auto* r = new QRadioButton(QString::fromUtf8(t));
    grupo->addButton(r, id++);
    onde->addWidget(r);
  }
  grupo->button(0)->setChecked(true);
  return grupo;
}

// Published rows read green in their "Integrado" cell only.
void CoresIntegrado(QTableView* grade) {
  // The function is asked per cell. Only a published row's INTEGRADO cell gets a colour; the
  // others get QColor(), Qt's invalid colour, which names none.
  grade->setItemDelegate(new qv::core::gui::TCoresGrade(
      grade, [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
        return campo == "INTEGRADO" && modelo.Valor(linha, "INTEGRADO").AsString() == "S" ? QColor(Qt::darkGreen)
                                                                                          : QColor();
      }));
}

// Typed numbers read the Brazilian way; blank or unreadable text counts as 0.
double Numero(const QLineEdit* e) { return qv::data::ParseNumero(e->text().trimmed().toStdString()).value_or(0.0); }

QString Quantidade(double q) { return QString::fromStdString(qv::text::NumeroMascara(q, "#,##0.000")); }

}  // namespace

// These four pass the page's own parts to the shared helpers. They can run only after the page is
// built, since lista and modelo come from the page's builder, and filtro and grade from
// MontaPaginaCatalogo.
void TPaginaCatalogo::AplicaFiltro() { FiltraLista(*lista, filtro->checkedId(), *modelo); }
void TPaginaCatalogo::Marca() { MarcaLinhas(*lista); }
void TPaginaCatalogo::Desmarca() { DesmarcaLinhas(*lista); }
void TPaginaCatalogo::Inverte() { InverteMarcacao(*lista, *grade); }

// Switches the page between entry (true) and list (false). During entry the grid is disabled and
// only save and cancel are offered, so the list cannot be changed by hand halfway. The abre
// callback runs last, when the editors are already shown, so it can prepare them and take the
// focus.
void TPaginaCatalogo::Habilita(bool ligado) {
  dados->setVisible(ligado);
  salvar->setVisible(ligado);
  cancelar->setVisible(ligado);
  adicionar->setVisible(!ligado);
  excluir->setVisible(!ligado);
  for (auto* b : foraDaEntrada) b->setVisible(!ligado);
  grade->setEnabled(!ligado);
  if (ligado && abre) abre();
}

// The entry is cleared before it is hidden, so what was typed and then cancelled is not there when
// it opens again.
void TPaginaCatalogo::FechaEntrada() {
  if (limpa) limpa();
  Habilita(false);
}

// Reads the settings of the active company and tests only that the four values are filled, not
// that the platform accepts them. It needs no window, which lets the registered factory call it
// before building one.
bool TForm_Utilitario_Integracao_Tray::ConfiguracaoTrayPreenchida() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTray);
  const auto& t = cfg.Tray();
  return !t.urlapi().empty() && !t.codeapi().empty() && !t.consumerkey().empty() && !t.consumersecret().empty();
}

// The order of the steps matters. The sets get their fields first, then the order models are made,
// because MontaPaginaPedido uses them, then the pages, and only then are rows loaded. The
// catalogue models are made by their own page builders.
TForm_Utilitario_Integracao_Tray::TForm_Utilitario_Integracao_Tray(QWidget* parent) : TDialogoEntrada(parent) {
  setWindowTitle(QStringLiteral("Integração - F5-Atualiza Formulário"));
  using namespace qv::data;
  Cria(cdsStatusPedido, {{"CODIGO", ftInteger, "Código"},
                         {"STATUSPEDIDO", ftInteger, "Status"},
                         {"DESCRICAOSTATUSPEDIDO", ftString, "Descrição", 30},
                         {"IDTRAY", ftInteger, "Id E-commerce"}});
  Cria(cdsPedidoPesquisaTray, {{"IDTRAY", ftInteger, "Id E-commerce"},
                               {"DATAPEDIDO", ftDate, "Emissão"},
                               {"DATAENTREGA", ftDate, "Entrega"},
                               {"CLIENTEIDTRAY", ftInteger, "Cliente E-commerce"},
                               {"CODCLIENTE", ftInteger, "Código Cliente"},
                               {"NOMECLIENTE", ftString, "Cliente", 120},
                               {"TOTALPRODUTO", ftFloat, "Vl Produtos"},
                               {"TOTALDESCONTO", ftFloat, "Vl Desc."},
                               {"TOTALFRETE", ftFloat, "Vl Frete"},
                               {"TOTALPEDIDO", ftFloat, "Vl Pedido"},
                               {"STATUS", ftString, "Status", 30}});
  for (const char* c : {"TOTALPRODUTO", "TOTALDESCONTO", "TOTALFRETE", "TOTALPEDIDO"})
    cdsPedidoPesquisaTray.FieldByName(c).Currency = true;

  // The imported orders as the server's search gives them.
  qv::vendas::TPedido().PesquisaPedidoIntegradosTray(cdsPedidoIntegrado);
  // The search ran only to give the set its fields. Its rows are dropped here, and
  // CarregaPedidosIntegradosTray reads them again once the statuses are known.
  cdsPedidoIntegrado.EmptyDataSet();
  // The columns come from the server's search and are not declared here, so each is looked for
  // before use; one that the search does not give is passed over.
  for (auto [c, l] : {std::pair{"NUMEROPEDIDO", "Número"}, {"NOMEDESTINATARIO", "Cliente"}, {"DATAEMISSAO", "Emissão"},
                      {"DATAENTREGA", "Entrega"}, {"STATUSANDAMENTO", "Status Andam."}, {"VALORBRUTO", "Vl. Bruto"},
                      {"VALORFRETE", "Vl. Frete."}, {"VALORDESCONTO", "Vl. Desc."}, {"VALORLIQUIDO", "Vl. Liquid."},
                      {"IDPEDIDOTRAY", "Cod. E-commerce"}, {"PEDIDOATUALIZADO", "Atualizado"}})
    if (cdsPedidoIntegrado.FindField(c)) cdsPedidoIntegrado.FieldByName(c).DisplayLabel = l;
  for (const char* c : {"VALORBRUTO", "VALORFRETE", "VALORDESCONTO", "VALORLIQUIDO"})
    if (cdsPedidoIntegrado.FindField(c)) cdsPedidoIntegrado.FieldByName(c).Currency = true;
  if (cdsPedidoIntegrado.FindField("PEDIDOATUALIZADO")) cdsPedidoIntegrado.FieldByName("PEDIDOATUALIZADO").SimNao = true;

  modeloPesquisa_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPedidoPesquisaTray);
  // The customer by the name of the person linked to the platform's id; the id and key stay out of sight.
  modeloPesquisa_->SetColunas({"IDTRAY", "DATAPEDIDO", "DATAENTREGA", "NOMECLIENTE", "TOTALPRODUTO", "TOTALDESCONTO",
                               "TOTALFRETE", "TOTALPEDIDO", "STATUS"});
  modeloIntegrado_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPedidoIntegrado);
  modeloIntegrado_->SetColunas({"NUMEROPEDIDO", "NOMEDESTINATARIO", "DATAEMISSAO", "DATAENTREGA", "STATUSANDAMENTO",
                                "VALORBRUTO", "VALORFRETE", "VALORDESCONTO", "VALORLIQUIDO", "IDPEDIDOTRAY",
                                "PEDIDOATUALIZADO"});
  // An order without a delivery date keeps the empty date of its store: it reads as none.
  modeloIntegrado_->SetTextoDoCampo("DATAENTREGA", [](const Variant& v) {
    // Null and a stored zero date are treated alike, so both show " - ".
    const qv::data::Date d = v.IsEmptyOrNull() ? qv::data::Date() : v.AsDate();
    return d.IsZero() ? QStringLiteral(" - ") : QString::fromStdString(d.ToString());
  });
  // The progress by its name, as the platform's statuses are named; a code without one reads as it is.
  modeloIntegrado_->SetTextoDoCampo("STATUSANDAMENTO", [this](const Variant& v) {
    // The map is read whenever a cell's text is needed, not copied now, so it may still be empty
    // at this point; PreencheStatus fills it later. A code 7 without a name shows as "7".
    const auto nome = nomesAndamento_.find(v.TryInt64().value_or(0));
    return QString::fromStdString(nome != nomesAndamento_.end() ? nome->second : v.AsString());
  });

  // The catalogue's lists, empty until their page is first shown.
  Cria(cdsproduto, {{"CODIGOPRODUTO", ftInteger, "Código Interno"},
                    {"CODIGOEXTERNO", ftInteger, "Código"},
                    {"EAN", ftString, "EAN", 15},
                    {"DESCRICAO", ftString, "Descrição", 120},
                    {"PRODUTONCM", ftString, "NCM", 8},
                    {"DESCRICAOTOTAL", ftMemo, "Descrição Completa"},
                    {"DESCRICAORESUMIDA", ftMemo, "Descrição Resumida"},
                    {"VALORVENDA", ftFloat, "Valor Venda"},
                    {"VALORCUSTO", ftFloat, "Valor Custo"},
                    {"VALORPROMOCIONAL", ftFloat, "Valor Promocional"},
                    {"INICIOPROMOCAO", ftDate, "Início Promoção"},
                    {"FIMPROMOCAO", ftDate, "Fim Promoção"},
                    {"VALORIPI", ftFloat, "Valor IPI"},
                    {"MARCA", ftString, "Marca", 20},
                    {"MODELO", ftString, "Modelo", 20},
                    {"PESO", ftFloat, "Peso"},
                    {"QUANTIDADE", ftFloat, "Quantidade"},
                    {"URLIMAGEM1", ftString, "Imagem 1", 200},
                    {"URLIMAGEM2", ftString, "Imagem 2", 200},
                    {"URLIMAGEM3", ftString, "Imagem 3", 200},
                    {"URLIMAGEM4", ftString, "Imagem 4", 200},
                    {"URLIMAGEM5", ftString, "Imagem 5", 200},
                    {"URLIMAGEM6", ftString, "Imagem 6", 200},
                    {"REFERENCIA", ftString, "Referência", 20},
                    {"IDTRAY", ftInteger, "Id E-commerce"},
                    {"GRUPOIDTRAY", ftInteger, "Id Grupo E-commerce"},
                    {"QUANTIDADEATUAL", ftFloat, "Quantidade Atual"},
                    {"INTEGRADO", ftString, "Integrado", 1},
                    {"MARCADO", ftBoolean, " "}});
  for (const char* c : {"VALORVENDA", "VALORCUSTO", "VALORPROMOCIONAL", "VALORIPI"})
    cdsproduto.FieldByName(c).Currency = true;
  cdsproduto.FieldByName("QUANTIDADE").DisplayFormat = "#,##0.000";
  cdsproduto.FieldByName("INTEGRADO").SimNao = true;
  // The rows are ordered by CODIGOEXTERNO and not by the order in which they were added.
  cdsproduto.SetIndexFieldNames("CODIGOEXTERNO");
  Cria(cdsgrupo, {{"CODIGOGRUPO", ftInteger, "Código Interno"},
                  {"CODIGOEXTERNO", ftInteger, "Código"},
                  {"NOMEGRUPO", ftString, "Grupo", 50},
                  {"IDTRAY", ftInteger, "Id E-commerce"},
                  {"INTEGRADO", ftString, "Integrado", 1},
                  {"MARCADO", ftBoolean, " "}});
  cdsgrupo.FieldByName("INTEGRADO").SimNao = true;
  cdsgrupo.SetIndexFieldNames("CODIGOEXTERNO");
  // Holds the subgroups of every group in the list, tied to their group by CODIGOGRUPO alone; no
  // grid shows them. EnviaGrupos picks each group's rows from here.
  Cria(cdssubgrupo, {{"CODIGO", ftInteger, "Código"},
                     {"DESCRICAO", ftString, "Descrição", 60},
                     {"CODIGOGRUPO", ftInteger, "Grupo"},
                     {"IDTRAY", ftInteger, "Id E-commerce"},
                     {"PARENTIDTRAY", ftInteger, "Id Pai E-commerce"}});
  // Holds the subgroups of the group now in the entry, until SalvaGrupoLista copies them to
  // cdssubgrupo or the entry is cleared. It has no platform ids because these subgroups are not
  // published yet.
  Cria(cdssubgrupotemp, {{"CODIGO", ftInteger, "Código"},
                         {"DESCRICAO", ftString, "Descrição", 60},
                         {"CODIGOGRUPO", ftInteger, "Grupo"}});

  auto* raiz = new QVBoxLayout(this);
  pcPrincipal = new QTabWidget;
  pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
  pcPrincipal->addTab(MontaPaginaProduto(), QStringLiteral("Produto"));
  pcPrincipal->addTab(MontaPaginaGrupo(), QStringLiteral("Grupo"));
  pcPrincipal->addTab(MontaPaginaPedido(), QStringLiteral("Pedido"));
  raiz->addWidget(pcPrincipal);

  // Connected after the tabs are added: adding the first tab already emits currentChanged, which
  // would start a load while the window is still being built.
  connect(pcPrincipal, &QTabWidget::currentChanged, this, [this](int pagina) {
    qv::ui::guarded([this, pagina] {
      // Loaded on the first visit: later visits keep the rows the user added.
      if (pagina == 0) {
        // setChecked does not trigger the group's idClicked, so the filter is applied by hand.
        // This also takes the marks off, and it leaves the list unfiltered, so the emptiness test
        // below looks at all the rows and not at a narrowed view.
        produto_.filtro->button(0)->setChecked(true);
        produto_.AplicaFiltro();
        if (cdsproduto.IsEmpty()) CarregaProdutosIntegradosTray();
      } else if (pagina == 1) {
        grupo_.filtro->button(0)->setChecked(true);
        grupo_.AplicaFiltro();
        if (cdsgrupo.IsEmpty()) CarregaGruposIntegradosTray();
      }
    });
  });

  // The pages' lists are wide: the window takes the screen's free area, as a register window does.
  resize(qv::ui::availableFor(this).size());
  // Must come before the orders: it fills cdsStatusPedido and the names that the STATUSANDAMENTO
  // column shows.
  VerificaDadosNecessariosTray();
  CarregaPedidosIntegradosTray();
  // The window opens on its product page, loaded as on any visit.
  pcPrincipal->setCurrentIndex(0);
  // The product page is already the current one, so the call above emits no change and the page
  // handler does not run. Its steps are repeated here for the first load.
  produto_.filtro->button(0)->setChecked(true);
  produto_.AplicaFiltro();
  CarregaProdutosIntegradosTray();
}

// Builds the filters above and the two order grids below. Both order models must exist already, as
// Grade is given a reference to each.
QWidget* TForm_Utilitario_Integracao_Tray::MontaPaginaPedido() {
  auto* pagina = new QWidget;
  auto* raiz = new QVBoxLayout(pagina);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
  auto* f = new QGridLayout(filtros);
  chkFiltroData = new QCheckBox(QStringLiteral("Filtrar Data Modificação do Pedido"));
  edtDataInicio = new qv::core::gui::DateEdit;
  edtDataFim = new qv::core::gui::DateEdit;
  for (auto* d : {edtDataInicio, edtDataFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  chkFiltroStatus = new QCheckBox(QStringLiteral("Filtrar Status do Pedido"));
  cbStatus = new QComboBox;
  chkFiltroIdEcommerce = new QCheckBox(QStringLiteral("Filtrar Id E-commerce"));
  edtIdEcommerce = new QLineEdit;
  // Its caption is the check box that turns the filter on.
  edtIdEcommerce->setAccessibleName(QStringLiteral("Id E-commerce"));
  // Digits only: the id goes into the platform's query.
  edtIdEcommerce->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), edtIdEcommerce));
  f->addWidget(chkFiltroData, 0, 0);
  f->addWidget(edtDataInicio, 0, 1);
  f->addWidget(new QLabel(QStringLiteral("até")), 0, 2);
  f->addWidget(edtDataFim, 0, 3);
  f->addWidget(chkFiltroStatus, 1, 0);
  f->addWidget(cbStatus, 1, 1, 1, 3);
  f->addWidget(chkFiltroIdEcommerce, 2, 0);
  f->addWidget(edtIdEcommerce, 2, 1, 1, 3);
  chkFiltroCliente = new QCheckBox(QStringLiteral("Filtrar Cliente do Pedido"));
  chkFiltroCliente->setObjectName(QStringLiteral("cbFiltraClientePedidoPesquisaTray"));
  edtCodExClientePedido = new qv::core::gui::TButtonEdit;
  edtCodExClientePedido->setObjectName(QStringLiteral("edtbtnCodExClientePedidoPesquisaTray"));
  edtCodExClientePedido->setAccessibleName(QStringLiteral("Cliente (Integrados)"));
  // Nine digits at most: the largest code, 999999999, still fits a 32-bit integer.
  edtCodExClientePedido->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCodExClientePedido));
  edtNomeClientePedido = new QLineEdit;
  edtNomeClientePedido->setObjectName(QStringLiteral("edtNomeClientePedidoPesquisaTray"));
  edtNomeClientePedido->setReadOnly(true);
  f->addWidget(chkFiltroCliente, 3, 0);
  f->addWidget(edtCodExClientePedido, 3, 1);
  f->addWidget(edtNomeClientePedido, 3, 2, 1, 2);
  LigaCodigo(
      this, edtCodExClientePedido,
      [this] {
        edtCodExClientePedido->Tag = 0;
        edtCodExClientePedido->clear();
        edtNomeClientePedido->clear();
      },
      [this](bool porBotao) { PesquisaClienteIntegradoTray(porBotao); },
      [this] {
        // Only the pick and its name go. The text stays, because it is what the user is typing.
        edtCodExClientePedido->Tag = 0;
        edtNomeClientePedido->clear();
      });
  btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar Pedidos E-commerce"));
  btnImportar = new QPushButton(QStringLiteral("&Importar Pedidos do E-commerce"));
  btnAtualizar = new QPushButton(QStringLiteral("A&tualizar Pedidos do E-commerce"));
  btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  btnImportar->setObjectName(QStringLiteral("btnImportar"));
  btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(btnPesquisar);
  botoes->addWidget(btnImportar);
  botoes->addWidget(btnAtualizar);
  botoes->addStretch();
  f->addLayout(botoes, 4, 0, 1, 4);
  raiz->addWidget(filtros);

  pcPedido = new QTabWidget;
  grPedidoPesquisaTray = Grade(*modeloPesquisa_);
  grPedidoIntegrado = Grade(*modeloIntegrado_);
  // Eleven columns: each as wide as what it shows, so the list fits a small screen whole.
  grPedidoIntegrado->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The customer's name takes the room the figures leave.
  {
    auto* h = grPedidoPesquisaTray->horizontalHeader();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 3 is NOMECLIENTE, counted in the order given to SetColunas in the constructor. A
    // column put before it there changes this number.
    h->setSectionResizeMode(3, QHeaderView::Stretch);
  }
  pcPedido->addTab(grPedidoPesquisaTray, QStringLiteral("Lista Pedidos E-commerce"));
  pcPedido->addTab(grPedidoIntegrado, QStringLiteral("Pedidos Integrados E-commerce"));
  raiz->addWidget(pcPedido, 1);

  // toggled is emitted for changes made in code as well, and the filters depend on it to switch
  // one another off. It ends by itself: setting a box to the state it already has emits nothing.
  connect(chkFiltroData, &QCheckBox::toggled, this, [this](bool b) { AlternaFiltroData(b); });
  connect(chkFiltroStatus, &QCheckBox::toggled, this, [this](bool b) { AlternaFiltroStatus(b); });
  connect(chkFiltroIdEcommerce, &QCheckBox::toggled, this, [this](bool b) { AlternaFiltroIdEcommerce(b); });
  connect(chkFiltroCliente, &QCheckBox::toggled, this, [this](bool b) { AlternaFiltroCliente(b); });
  connect(btnPesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaPedidosTray(); }); });
  connect(btnImportar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ImportaPedidosTray(); }); });
  connect(btnAtualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AtualizaPedidosTray(); }); });
  // The boxes start unticked, so no signal has put their fields in the off state yet. These calls
  // do it, and the first one also fills in the dates of the current month.
  AlternaFiltroData(false);
  AlternaFiltroStatus(false);
  AlternaFiltroIdEcommerce(false);
  AlternaFiltroCliente(false);
  return pagina;
}

// This body runs before any member is destroyed, so the models are detached while their data sets
// still exist.
TForm_Utilitario_Integracao_Tray::~TForm_Utilitario_Integracao_Tray() {
  modeloPesquisa_->Desliga();
  modeloIntegrado_->Desliga();
  modeloGrupo_->Desliga();
  modeloProduto_->Desliga();
}

void TForm_Utilitario_Integracao_Tray::keyPressEvent(QKeyEvent* e) {
  // F5 ends here even when the user declines; other keys go on to the base dialog.
  if (e->key() == Qt::Key_F5) {
    if (API::Mensagem("Deseja realmente atualizar o formulário?", TmConfirma)) {
      // The unpublished rows the user added go with the reload.
      cdsproduto.EmptyDataSet();
      CarregaProdutosIntegradosTray();
      produto_.AplicaFiltro();
      // Groups and subgroups are emptied together, because a subgroup row has a meaning only
      // through the group it names.
      cdsgrupo.EmptyDataSet();
      cdssubgrupo.EmptyDataSet();
      CarregaGruposIntegradosTray();
      grupo_.AplicaFiltro();
      // Emptied by hand because the load below leaves the list as it is when the search finds no
      // orders.
      cdsPedidoIntegrado.EmptyDataSet();
      CarregaPedidosIntegradosTray();
    }
    return;
  }
  TDialogoEntrada::keyPressEvent(e);
}

// Fills two uses of the same rows with different keys. The map goes from the local STATUSPEDIDO to
// its name, for the imported orders; the combo box shows that name and carries IDTRAY as its data,
// for the search on the platform.
void TForm_Utilitario_Integracao_Tray::PreencheStatus() {
  cbStatus->clear();
  nomesAndamento_.clear();
  for (cdsStatusPedido.First(); !cdsStatusPedido.Eof(); cdsStatusPedido.Next())
    nomesAndamento_[cdsStatusPedido.FieldByName("STATUSPEDIDO").AsInteger()] =
        cdsStatusPedido.FieldByName("DESCRICAOSTATUSPEDIDO").AsString();
  for (cdsStatusPedido.First(); !cdsStatusPedido.Eof(); cdsStatusPedido.Next())
    cbStatus->addItem(QString::fromStdString(cdsStatusPedido.FieldByName("DESCRICAOSTATUSPEDIDO").AsString()),
                      static_cast<qlonglong>(cdsStatusPedido.FieldByName("IDTRAY").AsInteger()));
  // Nothing selected while the filter is off.
  cbStatus->setCurrentIndex(chkFiltroStatus->isChecked() && cbStatus->count() > 0 ? 0 : -1);
}

void TForm_Utilitario_Integracao_Tray::VerificaDadosNecessariosTray() {
  Espera espera("Verificando dados necessários para integração, aguarde...");
  qv::vendas::TPedidoStatusAndamento().PesquisaPedidoStatusAndamentoTray(cdsStatusPedido);
  // No rows means that no status is linked yet, so the local ones are created on the platform
  // first. That method reads cdsStatusPedido again itself, so the names filled in below include
  // the new ones.
  if (cdsStatusPedido.IsEmpty()) {
    API::TelaEspera(true, "Inserindo Status Pedido no E-commerce, aguarde...");
    CadastraPedidoStatusAndamentoTray();
  }
  PreencheStatus();
}

void TForm_Utilitario_Integracao_Tray::CadastraPedidoStatusAndamentoTray() {
  const auto lista = TTray::StatusPedidoParaCadastro(TTray::PrefixoStatusEmpresa());
  // With nothing to create the platform is not called, and cdsStatusPedido stays empty.
  if (lista.empty()) return;
  std::vector<TStatusPedidoCadastroAtualizacaoErro> erros;
  TTray tray;
  const bool ok = tray.CadastraStatusPedidoTray(lista, erros);
  // The accepted ones are linked whatever the outcome: read them back either way.
  qv::vendas::TPedidoStatusAndamento().PesquisaPedidoStatusAndamentoTray(cdsStatusPedido);
  if (ok || erros.empty()) return;
  std::string t = "Os status de pedido  abaixo apresentam erro na inclusão. \r\n";
  for (const auto& e : erros) t += " - Status: " + e.nomestatuspedido + "\r\n - Causa: " + e.erro + "\r\n  \r\n";
  // The wait screen belongs to the caller, which is still in its scope; it is taken down so that
  // it does not cover the message.
  API::TelaEspera(false);
  API::Mensagem(t, TmAdvertencia);
}

// Switching the filter off puts the dates back to the current month, from the 1st to its last day:
// in February of a leap year, 01 to 29. The search reads them only while the box is ticked.
void TForm_Utilitario_Integracao_Tray::AlternaFiltroData(bool ligado) {
  edtDataInicio->setReadOnly(!ligado);
  edtDataFim->setReadOnly(!ligado);
  if (ligado) {
    chkFiltroIdEcommerce->setChecked(false);
  } else {
    const QDate hoje = QDate::currentDate();
    edtDataInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  }
}

void TForm_Utilitario_Integracao_Tray::AlternaFiltroStatus(bool ligado) {
  cbStatus->setEnabled(ligado);
  if (ligado) {
    // A status is chosen at once, so a ticked filter has a value whenever the combo box has
    // entries.
    cbStatus->setCurrentIndex(cbStatus->count() > 0 ? 0 : -1);
    chkFiltroIdEcommerce->setChecked(false);
  } else {
    cbStatus->setCurrentIndex(-1);
  }
}

// An id names a single order, so this filter excludes the other three. Unticking them runs their
// own handlers, which also reset their fields, and each of the three unticks this one in return.
void TForm_Utilitario_Integracao_Tray::AlternaFiltroIdEcommerce(bool ligado) {
  edtIdEcommerce->setReadOnly(!ligado);
  if (ligado) {
    chkFiltroData->setChecked(false);
    chkFiltroStatus->setChecked(false);
    chkFiltroCliente->setChecked(false);
  } else {
    edtIdEcommerce->clear();
  }
}

void TForm_Utilitario_Integracao_Tray::AlternaFiltroCliente(bool ligado) {
  edtCodExClientePedido->setReadOnly(!ligado);
  edtCodExClientePedido->setEnabled(ligado);
  if (ligado) {
    chkFiltroIdEcommerce->setChecked(false);
  } else {
    // The Tag is cleared with the text, because the search sends the Tag and not what the editor
    // shows.
    edtCodExClientePedido->Tag = 0;
    edtCodExClientePedido->clear();
    edtNomeClientePedido->clear();
  }
}

// Two codes are kept apart: the editor shows CODIGOEXTERNO, while its Tag holds CODIGOTRAY, the id
// that the platform's search needs. A cancelled look-up returns before anything is touched.
void TForm_Utilitario_Integracao_Tray::PesquisaClienteIntegradoTray(bool porBotao) {
  const auto escolhido =
      LeOuEscolhe(qv::core::TRegistroClasses::CriaOuGenerica("TPessoaTray"), *edtCodExClientePedido, porBotao);
  if (!escolhido) return;
  edtCodExClientePedido->Tag = escolhido->GetCampo("CODIGOTRAY").AsInt64();
  edtCodExClientePedido->setText(QString::number(escolhido->GetCampo("CODIGOEXTERNO").AsInt64()));
  edtNomeClientePedido->setText(
      QString::fromStdString(escolhido->GetCampo("NOMEPESSOA").AsString()).toUpper());
}

void TForm_Utilitario_Integracao_Tray::LimpaFiltrosPedido() {
  chkFiltroData->setChecked(false);
  chkFiltroStatus->setChecked(false);
  chkFiltroCliente->setChecked(false);
}

void TForm_Utilitario_Integracao_Tray::PesquisaPedidosTray() {
  Espera espera("Pesquisando Pedidos no E-commerce, aguarde...");
  // The parameters of filters that are off keep their initial values; only ticked filters are
  // filled in.
  TParametrosListaPedidoTray p;
  if (chkFiltroData->isChecked()) {
    p.datainiciopedidopesquisatray = DeQ(edtDataInicio->date());
    p.datafimpedidopesquisatray = DeQ(edtDataFim->date());
  }
  if (chkFiltroStatus->isChecked() && cbStatus->currentIndex() >= 0) {
    p.idstatuspedidopesquisatray = cbStatus->currentData().toInt();
    // The status is sent by id and by name. The name takes the company's prefix here because the
    // combo box holds the local description alone.
    p.nomestatuspedidopesquisatray = TTray::PrefixoStatusEmpresa() + cbStatus->currentText().toStdString();
  }
  if (chkFiltroIdEcommerce->isChecked()) p.idtray = edtIdEcommerce->text().trimmed().toStdString();
  if (chkFiltroCliente->isChecked()) p.idclientepedidopesquisatray = static_cast<int>(edtCodExClientePedido->Tag);
  std::vector<TPedidoPesquisaDadosTrayRetorno> lista;
  TTray tray;
  // The old results are still in the list at this point, so a failed search leaves them on screen.
  if (!tray.ListarPedidosTray(p, lista)) {
    API::TelaEspera(false);
    API::Mensagem("Erro ao executar pesquisa!", TmErro);
    return;
  }
  cdsPedidoPesquisaTray.EmptyDataSet();
  for (const auto& r : lista) {
    cdsPedidoPesquisaTray.Append();
    cdsPedidoPesquisaTray.FieldByName("IDTRAY").SetValue(Variant(r.idtraypedido));
    cdsPedidoPesquisaTray.FieldByName("DATAPEDIDO").SetValue(Variant(r.dataemissao));
    // No delivery date leaves the field null, so no zero date is stored in it.
    if (!r.dataentrega.IsZero()) cdsPedidoPesquisaTray.FieldByName("DATAENTREGA").SetValue(Variant(r.dataentrega));
    cdsPedidoPesquisaTray.FieldByName("CLIENTEIDTRAY").SetValue(Variant(r.idclientetray));
    cdsPedidoPesquisaTray.FieldByName("CODCLIENTE").SetValue(Variant(std::int64_t{0}));
    // A provisional name: NomeiaClientesPesquisa replaces it for customers that have a link, and
    // it stays for the others.
    cdsPedidoPesquisaTray.FieldByName("NOMECLIENTE").SetValue(Variant(std::string("CLIENTE NÃO CADASTRADO")));
    cdsPedidoPesquisaTray.FieldByName("TOTALPRODUTO").SetValue(Variant(r.totalprodutos));
    cdsPedidoPesquisaTray.FieldByName("TOTALDESCONTO").SetValue(Variant(r.totaldesconto));
    cdsPedidoPesquisaTray.FieldByName("TOTALFRETE").SetValue(Variant(r.totalfrete));
    cdsPedidoPesquisaTray.FieldByName("TOTALPEDIDO").SetValue(Variant(r.totalpedido));
    std::string status = " - ";
    // An id without a row in cdsStatusPedido, such as a status created outside this program,
    // leaves the " - ".
    if (cdsStatusPedido.Locate("IDTRAY", {Variant(r.idstatuspedido)}))
      status = cdsStatusPedido.FieldByName("DESCRICAOSTATUSPEDIDO").AsString();
    cdsPedidoPesquisaTray.FieldByName("STATUS").SetValue(Variant(status));
    cdsPedidoPesquisaTray.Post();
  }
  // Runs after all the rows are posted because it gathers their customer ids in one pass, and
  // before the reload so that the grid shows the names at once.
  NomeiaClientesPesquisa();
  modeloPesquisa_->Recarrega();
  pcPedido->setCurrentIndex(0);
}

// One read of the links for every customer listed: each linked one takes its person's key and name.
void TForm_Utilitario_Integracao_Tray::NomeiaClientesPesquisa() {
  if (cdsPedidoPesquisaTray.IsEmpty()) return;
  // A customer with several orders is listed several times. The repeated ids do no harm, as a list
  // condition finds the same links either way.
  std::vector<Variant> ids;
  for (cdsPedidoPesquisaTray.First(); !cdsPedidoPesquisaTray.Eof(); cdsPedidoPesquisaTray.Next())
    ids.push_back(cdsPedidoPesquisaTray.FieldByName("CLIENTEIDTRAY").Value());
  TPessoaTray link;
  link.SetFiltroLista("CODIGOTRAY", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(ids, qv::data::ftInteger));
  // Keyed by the platform's customer id. Should two links carry the same id, the one read last is
  // used.
  std::map<std::int64_t, std::pair<std::int64_t, std::string>> pessoas;
  for (const auto& l : link.BDToList())
    pessoas[l->GetCampo("CODIGOTRAY").TryInt64().value_or(0)] = {l->GetCampo("CODIGOPESSOA").TryInt64().value_or(0),
                                                                  l->GetCampo("NOMEPESSOA").AsString()};
  for (cdsPedidoPesquisaTray.First(); !cdsPedidoPesquisaTray.Eof(); cdsPedidoPesquisaTray.Next()) {
    const auto p = pessoas.find(cdsPedidoPesquisaTray.FieldByName("CLIENTEIDTRAY").AsInteger());
    if (p == pessoas.end()) continue;
    cdsPedidoPesquisaTray.Edit();
    cdsPedidoPesquisaTray.FieldByName("CODCLIENTE").SetValue(Variant(p->second.first));
    cdsPedidoPesquisaTray.FieldByName("NOMECLIENTE").SetValue(Variant(p->second.second));
    cdsPedidoPesquisaTray.Post();
  }
  cdsPedidoPesquisaTray.First();
}

void TForm_Utilitario_Integracao_Tray::ImportaPedidosTray() {
  if (cdsPedidoPesquisaTray.IsEmpty()) return;
  if (!API::Mensagem("Deseja realmente importar todos os pedidos listados?", TmConfirma)) return;
  std::vector<TPedidoParametroImportacao> pedidos;
  for (cdsPedidoPesquisaTray.First(); !cdsPedidoPesquisaTray.Eof(); cdsPedidoPesquisaTray.Next())
    pedidos.push_back({qv::text::Estreito<int>(cdsPedidoPesquisaTray.FieldByName("IDTRAY").AsInteger(), "IDTRAY")});
  // The orders already in the imported list go along, so that the import can compare the requested
  // ones with them.
  std::vector<TPedidoJaImportadoComparar> importados;
  for (cdsPedidoIntegrado.First(); !cdsPedidoIntegrado.Eof(); cdsPedidoIntegrado.Next())
    importados.push_back({qv::text::Estreito<int>(cdsPedidoIntegrado.FieldByName("IDPEDIDOTRAY").AsInteger(), "IDPEDIDOTRAY")});
  std::vector<TPedidoImportacaoErro> erros;
  {
    // The block ends the wait screen and the connection object before the reload and the messages
    // that follow.
    Espera espera("Importando Pedido(s)");
    TTray tray;
    tray.ImportaPedidoTray(pedidos, importados, erros);
  }
  // Reloaded even when there are errors, because other orders of the same batch may have been
  // imported.
  CarregaPedidosIntegradosTray();
  if (!erros.empty()) {
    std::string t = "Os pedidos abaixo não foram importados.\r\n";
    for (const auto& e : erros) t += " - Pedido: " + std::to_string(e.idpedidotray) + "\r\n - Causa: " + e.erro + "\r\n  \r\n";
    API::Mensagem(t, TmAdvertencia);
    // With refused orders the search list and its filters stay as they are, so the user can see
    // the orders and try again; only a full success clears them and moves to the second tab.
    return;
  }
  API::Mensagem("Importação realizada com sucesso!", TmAviso);
  LimpaFiltrosPedido();
  cdsPedidoPesquisaTray.EmptyDataSet();
  modeloPesquisa_->Recarrega();
  pcPedido->setCurrentIndex(1);
}

void TForm_Utilitario_Integracao_Tray::CarregaPedidosIntegradosTray() {
  Espera espera("Pesquisando Pedidos Integrados, aguarde...");
  qv::data::DataSet lidos;
  qv::vendas::TPedido().PesquisaPedidoIntegradosTray(lidos);
  // The rows are replaced only when the search brings some. An empty answer leaves the list
  // untouched, so a caller that wants it cleared empties it first.
  if (!lidos.IsEmpty()) {
    cdsPedidoIntegrado.EmptyDataSet();
    for (lidos.First(); !lidos.Eof(); lidos.Next()) {
      cdsPedidoIntegrado.Append();
      // Values are copied by position and not by name. This works because cdsPedidoIntegrado took
      // its fields from this same search in the constructor; the double limit keeps the index
      // inside both sets.
      for (int i = 0; i < lidos.FieldCount() && i < cdsPedidoIntegrado.FieldCount(); ++i)
        cdsPedidoIntegrado.Fields(i).SetValue(lidos.Fields(i).Value());
      cdsPedidoIntegrado.Post();
    }
  }
  modeloIntegrado_->Recarrega();
}

void TForm_Utilitario_Integracao_Tray::AtualizaPedidosTray() {
  if (cdsPedidoIntegrado.IsEmpty()) return;
  if (!API::Mensagem("Deseja realmente atualizar os pedidos listados?", TmConfirma)) return;
  // Only orders not yet marked "S" as updated are sent. When all of them are, the method ends
  // without a message.
  std::vector<std::int64_t> codigos;
  for (cdsPedidoIntegrado.First(); !cdsPedidoIntegrado.Eof(); cdsPedidoIntegrado.Next())
    if (cdsPedidoIntegrado.FieldByName("PEDIDOATUALIZADO").AsString() != "S")
      codigos.push_back(cdsPedidoIntegrado.FieldByName("CODIGO").AsInteger());
  if (codigos.empty()) return;
  bool ok = false;
  std::vector<TPedidoAtualizacaoErro> erros;
  {
    Espera espera("Preparando Pedido(s)");
    qv::data::DataSet linhas;
    qv::vendas::TPedido().PesquisaDadosPedidoAtualizacaoTray(linhas, codigos);
    TTray tray;
    ok = tray.AtualizaPedidoTray(TTray::MontaPedidosAtualizacao(linhas), erros);
  }
  // A false result means that the call as a whole failed, and nothing is reloaded. Refusals of
  // single orders come in erros and are reported after the reload.
  if (!ok) {
    API::Mensagem("Erro ao executar pesquisa!", TmErro);
    return;
  }
  CarregaPedidosIntegradosTray();
  if (!erros.empty()) {
    std::string t = "Os pedidos abaixo não foram atualizados no E-commerce.\r\n";
    for (const auto& e : erros) t += " - Pedido: " + std::to_string(e.idpedidotray) + "\r\n - Causa: " + e.erro + "\r\n  \r\n";
    API::Mensagem(t, TmAdvertencia);
    return;
  }
  API::Mensagem("Pedidos atualizados no E-commerce com sucesso!", TmAviso);
}

// ---------------------------------------------------------------- product page

QWidget* TForm_Utilitario_Integracao_Tray::MontaPaginaCatalogo(TPaginaCatalogo& c, TDefinicaoCatalogo d) {
  // Builds the frame common to both catalogue pages and stores its widgets in c. The lambdas keep
  // a reference to c, so it must live as long as the widgets do; the pages passed are members of
  // the window. c.lista and c.modelo must be set beforehand. The delete button is left
  // unconnected, because each page deletes in its own way.
  auto* pagina = new QWidget;
  auto* raiz = new QVBoxLayout(pagina);
  raiz->setContentsMargins(0, 0, 0, 0);
  const std::string nome = d.nome;
  // Two rows of bars: the platform actions are too wide to share one with the others at 1024.
  raiz->addWidget(Barra("Operações " + nome, d.acoes, true));
  auto* barras = new QHBoxLayout;
  // The page's name completes the object name: "btnMarcarTodos" with "Produto" gives
  // "btnMarcarTodosProduto". Changing d.nome therefore changes the names of these widgets and the
  // captions of the boxes.
  c.marcar = Botao("Marcar Todos", ("btnMarcarTodos" + nome).c_str());
  c.desmarcar = Botao("Desmarcar Todos", ("btnDesmarcarTodos" + nome).c_str());
  barras->addWidget(Barra("Marcações " + nome, {c.marcar, c.desmarcar}, false));
  auto* filtro = new QGroupBox(QString::fromStdString("Filtros " + nome));
  c.filtro = FiltroIntegrado(pagina, new QHBoxLayout(filtro), [&c] { c.AplicaFiltro(); });
  barras->addWidget(filtro);
  barras->addStretch();
  raiz->addLayout(barras);

  c.adicionar = Botao("&Adicionar", ("btnAdicionar" + nome).c_str());
  c.excluir = Botao("&Excluir", ("btnExcluir" + nome).c_str());
  c.salvar = Botao("&Salvar", ("btnSalvar" + nome).c_str());
  c.cancelar = Botao("&Cancelar", ("btnCancelar" + nome).c_str());
  // Remembered so that Habilita can hide the page's additional buttons while an entry is open.
  c.foraDaEntrada = d.extras;
  std::vector<QPushButton*> entrada{c.adicionar, c.excluir};
  entrada.insert(entrada.end(), d.extras.begin(), d.extras.end());
  entrada.insert(entrada.end(), {c.salvar, c.cancelar});
  raiz->addWidget(Barra("Operações", entrada, true));

  c.dados = new QGroupBox(QStringLiteral("Dados"));
  c.dados->setLayout(d.campos);
  raiz->addWidget(c.dados);

  c.modelo->SetColunas(d.colunas);
  c.grade = Grade(*c.modelo);
  c.grade->setObjectName(QString::fromStdString("gr" + nome));
  qv::core::gui::LigaGrid(c.grade, c.modelo);
  CoresIntegrado(c.grade);
  // The event filter calls Inverte, which flips the mark of the grid's current row.
  c.grade->installEventFilter(new qv::core::gui::TeclaEspaco(c.grade, [&c] { c.Inverte(); }));
  raiz->addWidget(c.grade, 1);

  // Does for functions what Liga does for the window's methods; it is needed here because these
  // buttons act on the page c and not on the window.
  auto guardado = [this](QPushButton* b, std::function<void()> f) {
    connect(b, &QPushButton::clicked, this, [f = std::move(f)] { qv::ui::guarded(f); });
  };
  guardado(c.marcar, [&c] { c.Marca(); });
  guardado(c.desmarcar, [&c] { c.Desmarca(); });
  guardado(c.salvar, std::move(d.salva));
  guardado(c.adicionar, [&c] { c.Habilita(true); });
  guardado(c.cancelar, [&c] { c.FechaEntrada(); });
  return pagina;
}

// Takes a row off the list without calling the platform. A published row is refused, since its
// link would bring it back at the next load. The optional depois receives the key of the deleted
// row and removes what depends on it.
void TForm_Utilitario_Integracao_Tray::ExcluiDaLista(TPaginaCatalogo& c, const char* chave,
                                                      const std::function<void(std::int64_t)>& depois) {
  if (c.lista->IsEmpty()) return;
  if (c.lista->FieldByName("INTEGRADO").AsString() == "S") {
    API::Mensagem("Item já integrado com o E-commerce. Exclusão não permitida!", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) return;
  // Read before the deletion, as afterwards the current row is another one.
  const auto codigo = c.lista->FieldByName(chave).AsInteger();
  c.lista->Delete();
  if (depois) depois(codigo);
  c.modelo->Recarrega();
}

QWidget* TForm_Utilitario_Integracao_Tray::MontaPaginaProduto() {
  btnCadastrarProduto = Botao("Cadastrar no E-commerce", "btnCadastrarProduto");
  btnAtualizarProduto = Botao("Atualizar Dados no E-commerce", "btnAtualizarProduto");
  btnAtualizarQtdeAtualProduto = Botao("Atualizar Quant Atual no E-commerce", "btnAtualizarQtdeAtualProduto");
  btnExcluirProdutoEcommerce = Botao("Excluir no E-commerce", "btnExcluirProdutoEcommerce");
  btnInserirProdutoVendaOnline = Botao("Inserir Todos Venda Online", "btnInserirProdutoVendaOnline");
  Liga(this, btnCadastrarProduto, &TForm_Utilitario_Integracao_Tray::CadastraProdutoTray);
  Liga(this, btnAtualizarProduto, &TForm_Utilitario_Integracao_Tray::AtualizarProdutoTray);
  Liga(this, btnAtualizarQtdeAtualProduto, &TForm_Utilitario_Integracao_Tray::AtualizarQuantidadeAtualProdutoTray);
  Liga(this, btnExcluirProdutoEcommerce, &TForm_Utilitario_Integracao_Tray::ExcluirProdutoTray);
  Liga(this, btnInserirProdutoVendaOnline, &TForm_Utilitario_Integracao_Tray::InsereProdutosVendaOnline);

  auto* ld = new QGridLayout;
  edtCodExProduto = new qv::core::gui::TButtonEdit;
  edtCodExProduto->setObjectName(QStringLiteral("edtCodExProduto"));
  edtCodExProduto->setMaximumWidth(120);
  // Digits only: the code is looked up as a number.
  edtCodExProduto->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCodExProduto));
  edtNomeProduto = new QLineEdit;
  edtNomeProduto->setReadOnly(true);
  edtQtdeEstoque = new QLineEdit;
  edtQtdeEstoque->setReadOnly(true);
  edtQtdeEstoque->setAlignment(Qt::AlignRight);
  edtValorVenda = new QLineEdit;
  edtValorVenda->setObjectName(QStringLiteral("edtValorVenda"));
  edtValorVenda->setAlignment(Qt::AlignRight);
  // Lets points and one comma with up to two decimals through, as in "1.234,50"; Numero turns the
  // text into a value when the entry is saved.
  edtValorVenda->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,12}(,[0-9]{0,2})?")), edtValorVenda));
  edtQuantidade = new QLineEdit;
  edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
  edtQuantidade->setAlignment(Qt::AlignRight);
  edtQuantidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtQuantidade));
  ld->addWidget(new QLabel(QStringLiteral("Produto")), 0, 0);
  ld->addWidget(edtCodExProduto, 0, 1);
  ld->addWidget(edtNomeProduto, 0, 2, 1, 5);
  ld->addWidget(new QLabel(QStringLiteral("Quantidade Estoque")), 1, 0);
  ld->addWidget(edtQtdeEstoque, 1, 1);
  ld->addWidget(new QLabel(QStringLiteral("Valor Venda")), 1, 2);
  ld->addWidget(edtValorVenda, 1, 3);
  ld->addWidget(new QLabel(QStringLiteral("Quantidade")), 1, 4);
  ld->addWidget(edtQuantidade, 1, 5);
  ld->setColumnStretch(6, 1);

  // The model has to be in place before MontaPaginaCatalogo runs, because that method uses it to
  // set the columns and build the grid.
  modeloProduto_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsproduto);
  produto_.lista = &cdsproduto;
  produto_.modelo = modeloProduto_.get();
  auto* pagina = MontaPaginaCatalogo(
      produto_, {"Produto",
                 {btnCadastrarProduto, btnAtualizarProduto, btnAtualizarQtdeAtualProduto, btnExcluirProdutoEcommerce},
                 {btnInserirProdutoVendaOnline},
                 ld,
                 {"MARCADO", "CODIGOEXTERNO", "DESCRICAO", "QUANTIDADE", "VALORVENDA", "VALORCUSTO", "VALORPROMOCIONAL",
                  "INICIOPROMOCAO", "FIMPROMOCAO", "INTEGRADO"},
                 [this] { SalvaProdutoLista(); }});
  produto_.abre = [this] {
    LimpaDadosProduto();
    edtQuantidade->setText(QStringLiteral("1"));
    edtCodExProduto->setFocus();
  };
  // The record and the editors are cleared together, so that no data of a cancelled product waits
  // behind an empty entry.
  produto_.limpa = [this] {
    vDadosProduto = {};
    LimpaDadosProduto();
  };
  connect(produto_.excluir, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { ExcluiDaLista(produto_, "CODIGOPRODUTO"); }); });
  // From here on these members are second names for the page's widgets. They point to the same
  // objects and own nothing.
  rgFiltroProduto = produto_.filtro;
  btnMarcarTodosProduto = produto_.marcar;
  btnDesmarcarTodosProduto = produto_.desmarcar;
  btnAdicionarProduto = produto_.adicionar;
  btnExcluirProduto = produto_.excluir;
  btnSalvarProduto = produto_.salvar;
  btnCancelarProduto = produto_.cancelar;
  pnDadosProduto = produto_.dados;
  grProduto = produto_.grade;

  // The quantity and the price a register or an update sends can be changed in the grid.
  modeloProduto_->SetCamposEditaveis({"QUANTIDADE", "VALORVENDA"});
  // Grade had switched editing off. With it on again, the editable fields named above decide which
  // cells accept a change.
  grProduto->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
  // Every column in sight at 1024, the name the widest; a reload keeps the sizes.
  grProduto->horizontalHeader()->setDefaultSectionSize(92);
  int coluna = 0;
  // The widths go to the first three columns in the order shown: 40 for the mark, 55 for the code
  // and 115 for the description.
  for (int largura : {40, 55, 115}) grProduto->setColumnWidth(coluna++, largura);

  LigaCodigo(
      this, edtCodExProduto, [this] { LimpaDadosProduto(); }, [this](bool porBotao) { PesquisaProdutoTray(porBotao); },
      [this] {
        vDadosProduto = {};
        // LimpaDadosProduto empties this editor too, so the text being typed is saved and put
        // back. setText emits no textEdited, so the handler does not start again.
        const QString codigo = edtCodExProduto->text();
        LimpaDadosProduto();
        edtCodExProduto->setText(codigo);
      });
  produto_.Habilita(false);
  return pagina;
}

// Merges the published products into the list without emptying it. Rows the user added stay, and a
// row that the search no longer returns stays as well until the list is emptied.
void TForm_Utilitario_Integracao_Tray::CarregaProdutosIntegradosTray() {
  Espera espera("Pesquisando Produtos Integrados, aguarde...");
  qv::data::DataSet lidos;
  qv::registers::TProduto::PesquisaProdutoIntegradosTray(lidos);
  qv::data::ControlesParados parados(cdsproduto);
  const bool filtrado = cdsproduto.Filtered();
  // The filter is lifted so that Locate also finds hidden rows; otherwise a product out of view
  // would be added a second time.
  cdsproduto.SetFiltered(false);
  const int n = lidos.RecordCount();
  int i = 0;
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    API::TelaEspera(true, "Inserindo dados dos produtos integrados " + std::to_string(++i) + " de " +
                              std::to_string(n) + " , aguarde...");
    // A product that the user had added as "N" and that is now published is found here by its key
    // and turned into "S" instead of being listed twice.
    if (cdsproduto.Locate("CODIGOPRODUTO", {lidos.FieldByName("CODIGOPRODUTO").Value()})) cdsproduto.Edit();
    else cdsproduto.Append();
    // Copied by name, and only where the list has such a column. A column that the search does not
    // return keeps what the row had.
    for (int c = 0; c < lidos.FieldCount(); ++c)
      if (cdsproduto.FindField(lidos.Fields(c).FieldName()))
        cdsproduto.FieldByName(lidos.Fields(c).FieldName()).SetValue(lidos.Fields(c).Value());
    cdsproduto.FieldByName("INTEGRADO").SetValue(Variant(std::string("S")));
    // Only a new row has no mark yet. A mark the user had already set survives the reload.
    if (cdsproduto.FieldByName("MARCADO").IsNull()) cdsproduto.FieldByName("MARCADO").SetValue(Variant(false));
    cdsproduto.Post();
  }
  cdsproduto.SetFiltered(filtrado);
}

// Clears the editors but not vDadosProduto. A save is still refused afterwards, because it
// requires a Tag other than 0.
void TForm_Utilitario_Integracao_Tray::LimpaDadosProduto() {
  edtCodExProduto->Tag = 0;
  edtCodExProduto->clear();
  edtNomeProduto->clear();
  edtQtdeEstoque->setText(Quantidade(0));
  edtQuantidade->setText(Quantidade(0));
  edtValorVenda->setText(QStringLiteral("0,00"));
}

namespace {

// A product's publication row (the single-product read or the online-sale list) with its pictures:
// the first six picture rows replace the addresses in order; an address without a row keeps its own.
TDadosProduto DadosDaLinha(const qv::data::DataSet& d) {
  TDadosProduto p;
  p.codigo = d.FieldByName("CODIGOPRODUTO").AsInteger();
  p.codigoExterno = d.FieldByName("CODIGOEXTERNO").AsInteger();
  p.ean = d.FieldByName("EAN").AsString();
  p.descricao = d.FieldByName("DESCRICAO").AsString();
  p.ncm = d.FieldByName("PRODUTONCM").AsString();
  p.descricaototal = d.FieldByName("DESCRICAOTOTAL").AsString();
  p.descricaoresumida = d.FieldByName("DESCRICAORESUMIDA").AsString();
  p.valorvenda = d.FieldByName("VALORVENDA").AsFloat();
  p.valorcusto = d.FieldByName("VALORCUSTO").AsFloat();
  p.valorpromocional = d.FieldByName("VALORPROMOCIONAL").AsFloat();
  // The two promotion dates are kept as raw values, so that a null stays null on its way to the
  // list.
  p.iniciopromocao = d.FieldByName("INICIOPROMOCAO").Value();
  p.fimpromocao = d.FieldByName("FIMPROMOCAO").Value();
  p.valoripi = d.FieldByName("VALORIPI").AsFloat();
  p.marca = d.FieldByName("MARCA").AsString();
  p.modelo = d.FieldByName("MODELO").AsString();
  p.peso = d.FieldByName("PESO").AsFloat();
  p.quantidadeestoque = d.FieldByName("QUANTIDADEATUAL").AsFloat();
  for (int i = 0; i < 6; ++i) p.urlimagem[i] = d.FieldByName("URLIMAGEM" + std::to_string(i + 1)).AsString();
  p.referencia = d.FieldByName("REFERENCIA").AsString();
  p.grupoidtray = d.FieldByName("GRUPOIDTRAY").AsInteger();
  qv::data::DataSet imagens;
  // The pictures are a separate query by the external code, made once for each product read.
  qv::registers::TProduto::PesquisaProdutoImagemIntegracaoTray(p.codigoExterno, imagens);
  int i = 0;
  for (imagens.First(); !imagens.Eof() && i < 6; imagens.Next()) p.urlimagem[i++] = imagens.FieldByName("URL").AsString();
  return p;
}

// Appends the product as not yet published, with the quantity and price to send.
void AcrescentaProduto(qv::data::DataSet& lista, const TDadosProduto& p, double valorVenda, double quantidade) {
  // IDTRAY is not filled: it is null until a load after publication brings it.
  lista.Append();
  auto Poe = [&lista](const char* campo, const Variant& v) { lista.FieldByName(campo).SetValue(v); };
  Poe("CODIGOPRODUTO", Variant(p.codigo));
  Poe("CODIGOEXTERNO", Variant(p.codigoExterno));
  Poe("EAN", Variant(p.ean));
  Poe("DESCRICAO", Variant(p.descricao));
  Poe("PRODUTONCM", Variant(p.ncm));
  Poe("DESCRICAOTOTAL", Variant(p.descricaototal));
  Poe("DESCRICAORESUMIDA", Variant(p.descricaoresumida));
  Poe("VALORVENDA", Variant(valorVenda));
  Poe("VALORCUSTO", Variant(p.valorcusto));
  Poe("VALORPROMOCIONAL", Variant(p.valorpromocional));
  Poe("INICIOPROMOCAO", p.iniciopromocao);
  Poe("FIMPROMOCAO", p.fimpromocao);
  Poe("VALORIPI", Variant(p.valoripi));
  Poe("MARCA", Variant(p.marca));
  Poe("MODELO", Variant(p.modelo));
  Poe("PESO", Variant(p.peso));
  Poe("QUANTIDADE", Variant(quantidade));
  for (int i = 0; i < 6; ++i) Poe(("URLIMAGEM" + std::to_string(i + 1)).c_str(), Variant(p.urlimagem[i]));
  Poe("REFERENCIA", Variant(p.referencia));
  // Without a published group the field stays null, and EnviaProdutos then sends category 0.
  if (p.grupoidtray > 0) Poe("GRUPOIDTRAY", Variant(p.grupoidtray));
  Poe("INTEGRADO", Variant(std::string("N")));
  Poe("MARCADO", Variant(false));
  lista.Post();
}

}  // namespace

// Fills the entry from one product and tells whether it did. On false neither the record nor the
// editors have been changed, so clearing them is left to the caller.
bool TForm_Utilitario_Integracao_Tray::LeProdutoPorCodigo(std::int64_t codigoExterno) {
  qv::data::DataSet d;
  qv::registers::TProduto::PesquisaProdutoIntegracaoTray(codigoExterno, d);
  // The code must lead to exactly one product; none or several both count as not found.
  if (d.RecordCount() != 1 || d.FieldByName("CODIGOPRODUTO").AsInteger() <= 0) return false;
  vDadosProduto = DadosDaLinha(d);
  // The Tag takes the internal code, by which the list is searched for duplicates, while the
  // editor shows the external one.
  edtCodExProduto->Tag = vDadosProduto.codigo;
  edtCodExProduto->setText(QString::number(vDadosProduto.codigoExterno));
  edtNomeProduto->setText(QString::fromStdString(vDadosProduto.descricao).toUpper());
  edtQtdeEstoque->setText(Quantidade(vDadosProduto.quantidadeestoque));
  edtQuantidade->setText(QStringLiteral("1"));
  edtValorVenda->setText(QString::fromStdString(qv::text::NumeroMascara(vDadosProduto.valorvenda, "0.00")));
  edtQuantidade->setFocus();
  edtQuantidade->selectAll();
  return true;
}

void TForm_Utilitario_Integracao_Tray::PesquisaProdutoTray(bool porBotao) {
  Espera espera("Pesquisando, aguarde...");
  // The record and the editors go together: a look-up that finds nothing leaves nothing of the
  // product picked before, so a save cannot take one product's data under another's code.
  vDadosProduto = {};
  std::int64_t codigo = edtCodExProduto->text().trimmed().toLongLong();
  if (porBotao) {
    auto produto = std::make_unique<qv::registers::TProduto>();
    // The look-up window is limited to active products, while a code typed by hand goes straight
    // to the product search.
    produto->SetFiltro("ATIVO", qv::core::tcIgual, Variant(std::string("S")), {}, true);
    // The look-up window waits for the user, so the wait screen is taken down before it opens.
    API::TelaEspera(false);
    const auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::move(produto));
    if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      LimpaDadosProduto();
      return;
    }
    codigo = escolhido->GetCampo("CODIGOEXTERNO").AsInt64();
  }
  // LimpaDadosProduto would erase the code. A typed one is put back so that the user can correct
  // it; after the ellipsis the editor stays blank.
  const QString digitado = edtCodExProduto->text();
  if (!LeProdutoPorCodigo(codigo)) {
    LimpaDadosProduto();
    if (!porBotao) edtCodExProduto->setText(digitado);
  }
}

// The checks run from the product to its figures and then to the duplicate test, and each refusal
// returns the focus to the field at fault. The list is touched only after all of them have passed.
void TForm_Utilitario_Integracao_Tray::SalvaProdutoLista() {
  auto Recusa = [](const char* texto, QLineEdit* editor) {
    API::Mensagem(texto, TmAdvertencia);
    editor->selectAll();
    editor->setFocus();
  };
  if (edtCodExProduto->text().trimmed().isEmpty() || edtNomeProduto->text().trimmed().isEmpty() ||
      edtCodExProduto->Tag == 0)
    return Recusa("Produto não encontrado!", edtCodExProduto);
  // Blank or unreadable text reads as 0, so the two tests below catch it as well.
  const double valor = Numero(edtValorVenda), quantidade = Numero(edtQuantidade);
  if (valor <= 0) return Recusa("Valor do Item deve ser maior que zero!", edtValorVenda);
  if (quantidade <= 0) return Recusa("Quantidade inválida!", edtQuantidade);
  // The duplicate test uses the internal code and also looks at rows that the view hides.
  if (NaLista(cdsproduto, "CODIGOPRODUTO", edtCodExProduto->Tag))
    return Recusa("Produto já está na relação abaixo.", edtCodExProduto);
  AcrescentaProduto(cdsproduto, vDadosProduto, valor, quantidade);
  modeloProduto_->Recarrega();
  vDadosProduto = {};
  LimpaDadosProduto();
  edtQuantidade->setText(QStringLiteral("1"));
  edtCodExProduto->setFocus();
}

void TForm_Utilitario_Integracao_Tray::InsereProdutosVendaOnline() {
  Espera espera("Pesquisando produtos de venda online");
  qv::data::DataSet lidos;
  qv::registers::TProduto::PesquisaProdutoIntegracaoTrayVendaOnline(lidos);
  if (lidos.IsEmpty()) return;
  {
    qv::data::ControlesParados parados(cdsproduto);
    for (lidos.First(); !lidos.Eof(); lidos.Next()) {
      // A product already in the list is left as it is, with its status and any price or quantity
      // edited in the grid.
      if (NaLista(cdsproduto, "CODIGOPRODUTO", lidos.FieldByName("CODIGOPRODUTO").AsInteger())) continue;
      // The suggested quantity is the current stock, with a negative one raised to 0: a stock of
      // -3 is listed as 0. A row added here may therefore have quantity 0, which the entry by hand
      // refuses.
      const TDadosProduto p = DadosDaLinha(lidos);
      // The product's category goes with it, as with a product added by hand: without it the
      // platform would list the product under no category.
      AcrescentaProduto(cdsproduto, p, p.valorvenda, std::max(p.quantidadeestoque, 0.0));
    }
  }
  modeloProduto_->Recarrega();
}

// The number selects the action in EnviaProdutos: 0 registers new products, 1 updates all their
// data and 2 updates the stock alone.
void TForm_Utilitario_Integracao_Tray::CadastraProdutoTray() { EnviaProdutos(0); }
void TForm_Utilitario_Integracao_Tray::AtualizarProdutoTray() { EnviaProdutos(1); }
void TForm_Utilitario_Integracao_Tray::AtualizarQuantidadeAtualProdutoTray() { EnviaProdutos(2); }

namespace {

std::string AvisoProdutos(const char* cabecalho, const std::vector<TProdutoCadastroAtualizacaoErro>& erros) {
  std::string t = std::string(cabecalho) + "\r\n";
  for (const auto& e : erros)
    t += " - Produto: " + std::to_string(e.codigoexterno) + " - " + e.nomeproduto + "\r\n - Causa: " + e.erro +
         "\r\n  \r\n";
  return t;
}

}  // namespace

// The work is in the closure, which CursoAcao runs while the list is filtered to the marked rows.
// It returns the warning to show, or an empty text when all went well.
void TForm_Utilitario_Integracao_Tray::EnviaProdutos(int acao) {
  const auto envia = [this, acao]() -> std::string {
    TTray tray;
    // A reference to the list inside tray: what is added here is what the call further down sends,
    // so tray must be the same object.
    auto& produtos = tray.ProdutosCadastro().Produto;
    for (cdsproduto.First(); !cdsproduto.Eof(); cdsproduto.Next()) {
      const auto& f = cdsproduto;
      TProdutoDadosTray p;
      p.codigo = f.FieldByName("CODIGOPRODUTO").AsInteger();
      p.codigoexterno = qv::text::Estreito<int>(f.FieldByName("CODIGOEXTERNO").AsInteger(), "CODIGOEXTERNO");
      if (acao == 2) {
        // Only the stock and its availability: the update sends the members that are filled.
        p.stock = f.FieldByName("QUANTIDADEATUAL").AsFloat();
        // A stock of 0 or below is sent as not available: 5 gives 1, while 0 and -2 give 0.
        p.available = p.stock > 0 ? 1 : 0;
        p.idtray = qv::text::Estreito<int>(f.FieldByName("IDTRAY").AsInteger(), "IDTRAY");
        produtos.push_back(std::move(p));
        continue;
      }
      p.ean = f.FieldByName("EAN").AsString();
      p.nome = f.FieldByName("DESCRICAO").AsString();
      p.ncm = f.FieldByName("PRODUTONCM").AsString();
      p.description = f.FieldByName("DESCRICAOTOTAL").AsString();
      p.description_small = f.FieldByName("DESCRICAORESUMIDA").AsString();
      p.price = f.FieldByName("VALORVENDA").AsFloat();
      p.cost_price = f.FieldByName("VALORCUSTO").AsFloat();
      p.promotional_price = f.FieldByName("VALORPROMOCIONAL").AsFloat();
      // A null date is not copied, so the member keeps its initial value.
      if (!f.FieldByName("INICIOPROMOCAO").IsNull()) p.start_promotion = f.FieldByName("INICIOPROMOCAO").AsDate();
      if (!f.FieldByName("FIMPROMOCAO").IsNull()) p.end_promotion = f.FieldByName("FIMPROMOCAO").AsDate();
      p.ipi_value = f.FieldByName("VALORIPI").AsFloat();
      p.brand = f.FieldByName("MARCA").AsString();
      p.model = f.FieldByName("MODELO").AsString();
      // Kilograms in the register, grams on the platform.
      p.weight = f.FieldByName("PESO").AsFloat() * 1000;
      // Here the stock is QUANTIDADE, which the user can edit in the grid, whereas action 2 sends
      // QUANTIDADEATUAL.
      p.stock = f.FieldByName("QUANTIDADE").AsFloat();
      const auto grupo = f.FieldByName("GRUPOIDTRAY").AsInteger();
      p.category_id = grupo >= 1 ? static_cast<int>(grupo) : 0;
      p.available = p.stock != 0 ? 1 : 0;
      p.reference = f.FieldByName("REFERENCIA").AsString();
      // The pictures are six separate members; the array of pointers lets one loop fill them from
      // URLIMAGEM1 to URLIMAGEM6.
      std::string* fotos[] = {&p.picture_source_1, &p.picture_source_2, &p.picture_source_3,
                              &p.picture_source_4, &p.picture_source_5, &p.picture_source_6};
      for (int i = 0; i < 6; ++i) *fotos[i] = f.FieldByName("URLIMAGEM" + std::to_string(i + 1)).AsString();
      p.virtual_product = "0";
      // A product being registered has no platform id yet, so 0 is sent; the column is read only
      // for an update.
      p.idtray = acao == 0 ? 0 : qv::text::Estreito<int>(f.FieldByName("IDTRAY").AsInteger(), "IDTRAY");
      produtos.push_back(std::move(p));
    }
    // The marked rows have been copied by now, so the filter can go. Left on, the reload below
    // would restore it at its end.
    cdsproduto.SetFiltered(false);
    std::vector<TProdutoCadastroAtualizacaoErro> erros;
    // Action 2 goes through the same update as action 1; the difference lies only in the members
    // filled in above.
    const bool ok = acao == 0 ? tray.CadastraProdutoTray(erros) : tray.AtualizarProdutoTray(erros);
    const std::string aviso =
        ok ? std::string()
           : AvisoProdutos(acao == 0 ? "Os produtos abaixo apresentam erro na inclusão. "
                                     : "Os produtos abaixo apresentam erro na atualização. ",
                           erros);
    // Runs after failures too, because the products that were accepted must now show as published
    // and carry their ids.
    CarregaProdutosIntegradosTray();
    produto_.Desmarca();
    if (ok) {
      // The success message appears while CursoAcao still holds its wait screen, so the screen is
      // closed first. A warning is returned instead and shown after that scope has ended.
      API::TelaEspera(false);
      API::Mensagem(acao == 0 ? "Produtos cadastrados com sucesso!" : "Produtos atualizados com sucesso!", TmAviso);
    }
    return aviso;
  };
  // The fourth argument limits the rows: registering takes marked rows still at "N", and the two
  // updates take marked rows at "S".
  CursoAcao(produto_,
      acao == 0 ? "Confirma a operação para cadastrar no E-commerce os registros marcados?"
                : "Confirma a operação para atualizar no E-commerce os registros marcados?",
      acao == 0 ? "Cadastrando dados" : "Atualizando registro(s).", acao == 0 ? "N" : "S", envia);
}

void TForm_Utilitario_Integracao_Tray::ExcluirProdutoTray() {
  const auto envia = [this]() -> std::string {
    // The rows are copied out first, because the list changes and loses its filter before they are
    // looked up again.
    std::vector<TProdutoExclusaoTray> lista;
    for (cdsproduto.First(); !cdsproduto.Eof(); cdsproduto.Next())
      lista.push_back({cdsproduto.FieldByName("CODIGOPRODUTO").AsInteger(),
                       qv::text::Estreito<int>(cdsproduto.FieldByName("CODIGOEXTERNO").AsInteger(), "CODIGOEXTERNO"),
                       cdsproduto.FieldByName("DESCRICAO").AsString(),
                       qv::text::Estreito<int>(cdsproduto.FieldByName("IDTRAY").AsInteger(), "IDTRAY")});
    std::vector<TProdutoCadastroAtualizacaoErro> erros;
    TTray tray;
    const bool ok = tray.ExcluirProdutoTray(lista, erros);
    // No reload: the rows deleted on the platform leave the list, the refused ones stay.
    std::erase_if(lista, [&erros](const TProdutoExclusaoTray& p) {
      return std::any_of(erros.begin(), erros.end(), [&p](const auto& e) { return e.codigo == p.codigo; });
    });
    cdsproduto.SetFiltered(false);
    // With five products sent and two of them named in erros, lista holds three here, and those
    // three rows leave the grid. The lookup by key needs the filter off, as lifted above.
    for (const auto& p : lista)
      if (cdsproduto.Locate("CODIGOPRODUTO", {Variant(p.codigo)})) cdsproduto.Delete();
    produto_.Desmarca();
    if (ok && erros.empty()) {
      API::TelaEspera(false);
      API::Mensagem("Produtos excluídos com sucesso!", TmAviso);
      return {};
    }
    return AvisoProdutos("Os produtos abaixo apresentam erro na exclusão. ", erros);
  };
  CursoAcao(produto_,
      "Confirma a operação para exclusão no E-commerce os registros marcados?", "Excluindo registro(s).", "S", envia);
}

// ---------------------------------------------------------------- group page

QWidget* TForm_Utilitario_Integracao_Tray::MontaPaginaGrupo() {
  btnCadastrarGrupo = Botao("Cadastrar no E-commerce", "btnCadastrarGrupo");
  btnAtualizarGrupo = Botao("Atualizar Dados no E-commerce", "btnAtualizarGrupo");
  Liga(this, btnCadastrarGrupo, &TForm_Utilitario_Integracao_Tray::CadastraGrupoTray);
  Liga(this, btnAtualizarGrupo, &TForm_Utilitario_Integracao_Tray::AtualizarGrupoTray);

  auto* ld = new QHBoxLayout;
  edtCodExGrupo = new qv::core::gui::TButtonEdit;
  edtCodExGrupo->setObjectName(QStringLiteral("edtCodExGrupo"));
  edtCodExGrupo->setMaximumWidth(120);
  // Digits only: the code is looked up as a number.
  edtCodExGrupo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCodExGrupo));
  edtNomeGrupo = new QLineEdit;
  edtNomeGrupo->setReadOnly(true);
  ld->addWidget(new QLabel(QStringLiteral("Grupo")));
  ld->addWidget(edtCodExGrupo);
  ld->addWidget(edtNomeGrupo, 1);

  modeloGrupo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsgrupo);
  grupo_.lista = &cdsgrupo;
  grupo_.modelo = modeloGrupo_.get();
  auto* pagina = MontaPaginaCatalogo(grupo_, {"Grupo",
                                              {btnCadastrarGrupo, btnAtualizarGrupo},
                                              {},
                                              ld,
                                              {"MARCADO", "CODIGOEXTERNO", "NOMEGRUPO", "INTEGRADO"},
                                              [this] { SalvaGrupoLista(); }});
  // Opening only sets the focus; the editors are already blank, since save and cancel both clear
  // them.
  grupo_.abre = [this] { edtCodExGrupo->setFocus(); };
  grupo_.limpa = [this] { LimpaDadosGrupo(); };
  connect(grupo_.excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      ExcluiDaLista(grupo_, "CODIGOGRUPO", [this](std::int64_t grupo) {
        // The loop has no step of its own: after a deletion the next row takes the current place,
        // and stepping as well would skip it.
        for (cdssubgrupo.First(); !cdssubgrupo.Eof();) {
          if (cdssubgrupo.FieldByName("CODIGOGRUPO").AsInteger() == grupo) cdssubgrupo.Delete();
          else cdssubgrupo.Next();
        }
      });
    });
  });
  rgFiltroGrupo = grupo_.filtro;
  btnMarcarTodosGrupo = grupo_.marcar;
  btnDesmarcarTodosGrupo = grupo_.desmarcar;
  btnAdicionarGrupo = grupo_.adicionar;
  btnExcluirGrupo = grupo_.excluir;
  btnSalvarGrupo = grupo_.salvar;
  btnCancelarGrupo = grupo_.cancelar;
  pnDadosGrupo = grupo_.dados;
  grGrupo = grupo_.grade;

  LigaCodigo(
      this, edtCodExGrupo, [this] { LimpaDadosGrupo(); }, [this](bool porBotao) { PesquisaGrupoTray(porBotao); },
      [this] {
        edtCodExGrupo->Tag = 0;
        edtNomeGrupo->clear();
        // The waiting subgroups belong to the group just dropped; they must not be saved under the
        // next one.
        cdssubgrupotemp.EmptyDataSet();
      });
  grupo_.Habilita(false);
  return pagina;
}

// Merges published groups, then their subgroups, into the two lists by key. Unlike the product
// load it does not lift the filter, so a caller with hidden rows has to do that first, as
// EnviaGrupos does; otherwise a hidden group would be added again.
void TForm_Utilitario_Integracao_Tray::CarregaGruposIntegradosTray() {
  Espera espera("Pesquisando Grupos Integrados, aguarde...");
  qv::data::ControlesParados parados(cdsgrupo);
  qv::data::DataSet lidos;
  qv::registers::TGrupo::PesquisaGrupoIntegradosTray(lidos);
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    const Variant chave = lidos.FieldByName("CODIGOGRUPO").Value();
    if (cdsgrupo.Locate("CODIGOGRUPO", {chave})) cdsgrupo.Edit();
    else cdsgrupo.Append();
    for (const char* c : {"CODIGOGRUPO", "CODIGOEXTERNO", "NOMEGRUPO", "IDTRAY"})
      cdsgrupo.FieldByName(c).SetValue(lidos.FieldByName(c).Value());
    cdsgrupo.FieldByName("INTEGRADO").SetValue(Variant(std::string("S")));
    if (cdsgrupo.FieldByName("MARCADO").IsNull()) cdsgrupo.FieldByName("MARCADO").SetValue(Variant(false));
    cdsgrupo.Post();
  }
  // The subgroup search works from a list of group keys, so without groups there is nothing to ask
  // for.
  if (lidos.IsEmpty()) return;
  // Groups 12, 15 and 40 give "12,15,40", which brings the subgroups of all the groups in one
  // query.
  std::string chaves;
  for (lidos.First(); !lidos.Eof(); lidos.Next())
    chaves += (chaves.empty() ? "" : ",") + std::to_string(lidos.FieldByName("CODIGOGRUPO").AsInteger());
  qv::data::DataSet sub;
  qv::registers::TSubGrupo::PesquisaSubGrupoIntegrados(chaves, sub);
  for (sub.First(); !sub.Eof(); sub.Next()) {
    // A subgroup added with a new group has 0 in both platform ids; once it is published, this
    // pass replaces them with the real ones.
    if (cdssubgrupo.Locate("CODIGO", {sub.FieldByName("CODIGO").Value()})) cdssubgrupo.Edit();
    else cdssubgrupo.Append();
    for (const char* c : {"CODIGO", "DESCRICAO", "CODIGOGRUPO", "IDTRAY", "PARENTIDTRAY"})
      cdssubgrupo.FieldByName(c).SetValue(sub.FieldByName(c).Value());
    cdssubgrupo.Post();
  }
}

void TForm_Utilitario_Integracao_Tray::LimpaDadosGrupo() {
  edtCodExGrupo->Tag = 0;
  edtCodExGrupo->clear();
  edtNomeGrupo->clear();
  cdssubgrupotemp.EmptyDataSet();
}

void TForm_Utilitario_Integracao_Tray::PesquisaGrupoTray(bool porBotao) {
  const auto escolhido = LeOuEscolhe(std::make_unique<qv::registers::TGrupo>(), *edtCodExGrupo, porBotao);
  if (!escolhido) return;
  // Placed after the test, so a cancelled look-up keeps the entry, and before the filling, so the
  // subgroups of an earlier pick do not mix with the new ones.
  LimpaDadosGrupo();
  edtCodExGrupo->Tag = escolhido->GetCampo("CODIGO").AsInt64();
  edtCodExGrupo->setText(QString::number(escolhido->GetCampo("CODIGOEXTERNO").AsInt64()));
  edtNomeGrupo->setText(QString::fromStdString(escolhido->GetCampo("DESCRICAO").AsString()));
  qv::data::DataSet pendentes;
  // Only subgroups still to be published are read. They wait in cdssubgrupotemp and reach the real
  // list only when the group is saved.
  qv::registers::TSubGrupo::PesquisaSubGrupoIntegrar(edtCodExGrupo->Tag, pendentes);
  for (pendentes.First(); !pendentes.Eof(); pendentes.Next()) {
    cdssubgrupotemp.Append();
    for (const char* c : {"CODIGO", "DESCRICAO", "CODIGOGRUPO"})
      cdssubgrupotemp.FieldByName(c).SetValue(pendentes.FieldByName(c).Value());
    cdssubgrupotemp.Post();
  }
}

void TForm_Utilitario_Integracao_Tray::SalvaGrupoLista() {
  auto Recusa = [this](const char* texto) {
    API::Mensagem(texto, TmAdvertencia);
    edtCodExGrupo->selectAll();
    edtCodExGrupo->setFocus();
  };
  if (edtCodExGrupo->text().trimmed().isEmpty() || edtNomeGrupo->text().trimmed().isEmpty() || edtCodExGrupo->Tag == 0)
    return Recusa("Grupo não encontrado!");
  // Looks by the internal code in the whole list, including rows that the view hides.
  if (NaLista(cdsgrupo, "CODIGOGRUPO", edtCodExGrupo->Tag)) return Recusa("Grupo já está na relação abaixo.");
  cdsgrupo.Append();
  cdsgrupo.FieldByName("CODIGOGRUPO").SetValue(Variant(static_cast<std::int64_t>(edtCodExGrupo->Tag)));
  cdsgrupo.FieldByName("CODIGOEXTERNO").SetValue(Variant(edtCodExGrupo->text().trimmed().toLongLong()));
  cdsgrupo.FieldByName("NOMEGRUPO").SetValue(Variant(edtNomeGrupo->text().toStdString()));
  cdsgrupo.FieldByName("INTEGRADO").SetValue(Variant(std::string("N")));
  cdsgrupo.FieldByName("MARCADO").SetValue(Variant(false));
  cdsgrupo.Post();
  // The subgroups follow their group into the list. Both platform ids start at 0, as neither the
  // subgroup nor its parent link exists on the platform yet.
  for (cdssubgrupotemp.First(); !cdssubgrupotemp.Eof(); cdssubgrupotemp.Next()) {
    cdssubgrupo.Append();
    for (const char* c : {"CODIGO", "DESCRICAO", "CODIGOGRUPO"})
      cdssubgrupo.FieldByName(c).SetValue(cdssubgrupotemp.FieldByName(c).Value());
    cdssubgrupo.FieldByName("IDTRAY").SetValue(Variant(0));
    cdssubgrupo.FieldByName("PARENTIDTRAY").SetValue(Variant(0));
    cdssubgrupo.Post();
  }
  modeloGrupo_->Recarrega();
  // Must come after the copy, because it empties cdssubgrupotemp.
  LimpaDadosGrupo();
  edtCodExGrupo->setFocus();
}

void TForm_Utilitario_Integracao_Tray::CadastraGrupoTray() { EnviaGrupos(false); }
void TForm_Utilitario_Integracao_Tray::AtualizarGrupoTray() { EnviaGrupos(true); }

// The course shared by the catalogue sends that follow the marks. It asks for confirmation,
// narrows the list to marked rows whose INTEGRADO equals estado, runs envia on them and restores
// the view. Inside envia, walking the list therefore meets just the rows to send; it returns a
// warning text, or an empty one.
void TForm_Utilitario_Integracao_Tray::CursoAcao(TPaginaCatalogo& c, const char* confirmacao, const char* espera,
                                                 const char* estado, const std::function<std::string()>& envia) {
  // An entry left open is discarded first, so the page is back in its list state for the
  // operation.
  if (c.dados->isVisible()) c.FechaEntrada();
  auto& lista = *c.lista;
  if (lista.IsEmpty()) return;
  if (!API::Mensagem(confirmacao, TmConfirma)) return;
  std::string aviso;
  {
    Espera tela(espera);
    qv::data::ControlesParados parados(lista);
    // The marked rows of the action, whatever the view shows.
    const std::string valor = estado;
    // This replaces the condition of the view; AplicaFiltro below sets the view's own again. The
    // status is captured by copy, since the data set keeps the condition.
    lista.SetFilter([valor](const qv::data::Registro& r) {
      return r["MARCADO"].AsBool() && r["INTEGRADO"].AsString() == valor;
    });
    lista.SetFiltered(true);
    // Under the filter an empty list means that no marked row fits the action; then nothing is
    // sent and no message follows.
    if (!lista.IsEmpty()) aviso = envia();
    lista.SetFiltered(false);
    // Goes back to the view chosen in the radio group and takes off the remaining marks.
    c.AplicaFiltro();
  }
  // Shown outside the block, when the wait screen is gone and the grid is live again.
  if (!aviso.empty()) API::Mensagem(aviso, TmAdvertencia);
}

// Builds a tree of groups with their subgroups from two flat lists, sends it and merges the result
// back. Only the groups are marked; their subgroups go along without a mark of their own.
void TForm_Utilitario_Integracao_Tray::EnviaGrupos(bool atualizar) {
  const auto envia = [this, atualizar]() -> std::string {
    std::vector<TGrupoDadosTray> grupos;
    // Counts on across the groups and is not reset: if the first group has two subgroups and the
    // second has one, they get 1, 2 and 3, while the groups get 1 and 2.
    int subordem = 0;
    for (cdsgrupo.First(); !cdsgrupo.Eof(); cdsgrupo.Next()) {
      TGrupoDadosTray g;
      g.codigogrupo = cdsgrupo.FieldByName("CODIGOGRUPO").AsInteger();
      g.name = g.description = cdsgrupo.FieldByName("NOMEGRUPO").AsString();
      // Lowered through QString so that accented letters change too: "Ração" gives "ração". Spaces
      // and accents stay in the slug.
      g.slug = QString::fromStdString(g.name).toLower().toStdString();
      g.order = static_cast<int>(grupos.size()) + 1;
      if (atualizar) g.idtray = qv::text::Estreito<int>(cdsgrupo.FieldByName("IDTRAY").AsInteger(), "IDTRAY");
      // The whole subgroup list is walked once for each group; it has no filter of its own, so
      // rows of other groups are skipped below.
      for (cdssubgrupo.First(); !cdssubgrupo.Eof(); cdssubgrupo.Next()) {
        if (cdssubgrupo.FieldByName("CODIGOGRUPO").AsInteger() != g.codigogrupo) continue;
        TSubGrupoDadosTray s;
        s.codigosubgrupo = cdssubgrupo.FieldByName("CODIGO").AsInteger();
        s.codigogrupo = g.codigogrupo;
        s.name = s.description = cdssubgrupo.FieldByName("DESCRICAO").AsString();
        s.slug = QString::fromStdString(s.name).toLower().toStdString();
        s.order = ++subordem;
        // The ids are read only for an update. In a registration the members keep their initial
        // values, as the platform has yet to give the ids.
        if (atualizar) {
          s.idtray = qv::text::Estreito<int>(cdssubgrupo.FieldByName("IDTRAY").AsInteger(), "IDTRAY");
          s.parent_id = qv::text::Estreito<int>(cdssubgrupo.FieldByName("PARENTIDTRAY").AsInteger(), "PARENTIDTRAY");
        }
        g.dadossubgrupo.push_back(std::move(s));
      }
      grupos.push_back(std::move(g));
    }
    // The groups are already copied. The filter must be off before the reload, which finds
    // existing rows only among those in view.
    cdsgrupo.SetFiltered(false);
    std::vector<TGrupoCadastroAtualizacaoErro> erros;
    TTray tray;
    const bool ok = atualizar ? tray.AtualizarGrupoTray(grupos, erros) : tray.CadastraGrupoTray(grupos, erros);
    std::string aviso;
    if (!ok) {
      aviso = atualizar ? "Os Grupos abaixo apresentam erro na atualização. \r\n"
                        : "Os Grupos abaixo apresentam erro na inclusão. \r\n";
      for (const auto& e : erros) aviso += " - Grupo: " + e.nomegrupo + "\r\n - Causa: " + e.erro + "\r\n  \r\n";
    }
    // Done whatever the outcome, so that the groups accepted before an error appear as published
    // with their ids.
    CarregaGruposIntegradosTray();
    grupo_.Desmarca();
    if (ok) {
      API::TelaEspera(false);
      API::Mensagem(atualizar ? "Grupos atualizados com sucesso!" : "Grupos cadastrados com sucesso!", TmAviso);
    }
    return aviso;
  };
  // As with the products, "S" limits an update to published rows and "N" limits a registration to
  // the others.
  CursoAcao(grupo_,
      atualizar ? "Confirma a operação para atualizar no E-commerce os registros marcados?"
                : "Confirma a operação para cadastrar no E-commerce os registros marcados?",
      atualizar ? "Atualizando registro(s)." : "Cadastrando dados", atualizar ? "S" : "N", envia);
}

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {1110, "TabUtilitarios", "Integração", "Tray", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Utilitario_Integracao_Tray"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Utilitários", 613, "Tray", "Form_Utilitario_Integracao_Tray", 1, "Consultar"},
    {"Utilitários", 613, "Tray", "Form_Utilitario_Integracao_Tray", 2, "Inserir"},
    {"Utilitários", 613, "Tray", "Form_Utilitario_Integracao_Tray", 3, "Alterar"},
    {"Utilitários", 613, "Tray", "Form_Utilitario_Integracao_Tray", 4, "Excluir"},
};

}  // namespace

// Makes the window known to the main window. The class name given to the window registry must
// equal the one in the command table above, because the button refers to the window by that text.
void RegistraJanelasEcommerce() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  qv::core::gui::TRegistroJanelas::Registra("TForm_Utilitario_Integracao_Tray", [](QWidget* dono) -> QWidget* {
    // Checked before anything of the window exists: a refused opening leaves nothing behind.
    if (!TForm_Utilitario_Integracao_Tray::ConfiguracaoTrayPreenchida()) {
      API::Mensagem(TForm_Utilitario_Integracao_Tray::kConfiguracaoIncompleta, TmAdvertencia);
      // The message has been shown by then; the exception ends the opening, so the factory returns
      // no window.
      throw qv::core::SilentAbort();
    }
    // The new window is created as a child of dono, which deletes it in Qt's usual way when there
    // is one.
    return new TForm_Utilitario_Integracao_Tray(dono);
  });
}

}  // namespace qv::ecommerce

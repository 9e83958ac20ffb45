/*
 * Searches stored promotions and inserts new ones, typed from scratch or cloned from the selected
 * row. Pesquisar turns the filter panel into a query and fills cdsPesquisa; Novo or ClonarPromocao
 * starts a record in cdsDados, PesquisaProduto completes it and Incluir checks it before the
 * inherited insertion. cdsdadospromocionaisproduto carries the stored periods of the chosen
 * product from the pick to the check in Incluir, so it must be reloaded when CODPRODUTO changes.
 * VALORPROMOCIONAL holds a price or a percentage, as DESCPERCENTPROMOCIONAL says, and
 * AtualizaTipoDesconto keeps the editors in step with that flag.
 */
#include "registers/janelas/Form_Cadastro_Preco_Promocional.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/ui/Ribbon.h"
#include "registers/PrecoPromocional.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

#include <vector>

namespace qv::registers {

using namespace qv::core;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::DbTimeEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Date;
using qv::data::Time;

namespace promocional_detail {

// There is no validity test here: the dates come from QDateEdit editors, which hold a valid date.
Date DaTela(const QDate& d) { return Date(d.year(), d.month(), d.day()); }

// The number typed in the percentage editor; text that is no number counts as 0.
double Percentual(const QLineEdit& e) {
  double v = 0;
  return qv::ui::parseNumber(e.text(), v) ? v : 0.0;
}

// The locale is fixed, so the text does not follow the machine's settings: 12.5 becomes "12,50"
// and 1234.5 becomes "1.234,50". Percentual has to be able to read back what this writes, since
// the editor's text is the place where the percentage is kept until the promotion is saved.
QString FormataPercentual(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Only digits: the product editors take a code.
void SoDigitos(QLineEdit* e) {
  // The star lets the empty text through, which the product editors need because an empty code
  // clears the product. The editor is the validator's parent and deletes it.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

}  // namespace promocional_detail

using namespace promocional_detail;

TForm_Cadastro_Preco_Promocional::TForm_Cadastro_Preco_Promocional(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Preco_Promocional"));
  setWindowTitle(QStringLiteral("Preço Promocional"));
  // The window deletes itself when it closes, so a pointer to it is not to be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TProdutoPrecoPromocional";
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // Pesquisar copies the query's columns into these by name, so a renamed column here would stay
  // empty. CODIGO has to remain although it is declared with false, because ClonarPromocao reads
  // the selected promotion's key from it. VALORCALCULADO is computed in Pesquisar from the current
  // price, the stored value and the percentage flag.
  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                     {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                     {"CODEXPRODUTO", ftInteger, 0, "Cód"},
                                     {"DESCRICAOPRODUTO", ftString, 120, "Produto"},
                                     {"VALORATUAL", ftFloat, 0, "Vl. Atual"},
                                     {"DATAINICIOPROMO", ftDate, 0, "Data Início"},
                                     {"DATAFIMPROMO", ftDate, 0, "Data Fim"},
                                     {"HORAINICIOPROMO", ftTime, 0, "Hora Início"},
                                     {"HORAFIMPROMO", ftTime, 0, "Hora Fim"},
                                     {"VALORPROMOCIONAL", ftFloat, 0, "Valor", false},
                                     {"DESCONTPERCENT", ftString, 1, "Percentual", false},
                                     {"VALORCALCULADO", ftFloat, 0, "Vl Promo."}});
  for (const char* campo : {"VALORATUAL", "VALORCALCULADO"}) cdsPesquisa.FieldByName(campo).DisplayFormat = "#,##0.00";
  for (const char* campo : {"HORAINICIOPROMO", "HORAFIMPROMO"}) cdsPesquisa.FieldByName(campo).DisplayFormat = "hh:nn";
  // Incluir reads these four columns to build the stored periods, one per row; the names have to
  // match on both sides.
  janelas::DefineGrade(cdsdadospromocionaisproduto, {{"DATAINICIOPROMO", ftDate, 0, "Data Início"},
                                                     {"DATAFIMPROMO", ftDate, 0, "Data Fim"},
                                                     {"HORAINICIOPROMO", ftTime, 0, "Hora Início"},
                                                     {"HORAFIMPROMO", ftTime, 0, "Hora Fim"}});

  // A promotion is never edited in place: a new one is inserted or cloned.
  if (auto* b = findChild<QToolButton*>(QStringLiteral("BT_EDITAR"))) {
    b->hide();
    b->setEnabled(false);
  }
  // This drops whatever was connected to the grid's double click up to now, the inherited action
  // included. A handler wanted on that signal must be connected after this line.
  Grid()->disconnect(SIGNAL(doubleClicked(QModelIndex)));
  auto* clonar = Barra(1)->addButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Clonar Promoção"));
  // ClonarPromocao can throw SilentAbort or AppError; the guard takes them here, because an
  // exception must not travel out of a slot through Qt's event loop.
  connect(clonar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ClonarPromocao(); }); });

  // Search panel: period and product.
  if (FiltroRapido()) FiltroRapido()->parentWidget()->hide();
  cbFiltrarData = new QCheckBox(QStringLiteral("Filtrar Data"));
  cbFiltrarData->setObjectName(QStringLiteral("cbFiltrarData"));
  edtDataInicioPesquisa = API::EditorData("edtDataInicioPesquisa");
  edtDataFimPesquisa = API::EditorData("edtDataFimPesquisa");
  for (auto* d : {edtDataInicioPesquisa, edtDataFimPesquisa})
    connect(cbFiltrarData, &QCheckBox::toggled, d, &QDateEdit::setEnabled);
  cbFiltrarProduto = new QCheckBox(QStringLiteral("Filtrar Produto"));
  cbFiltrarProduto->setObjectName(QStringLiteral("cbFiltrarProduto"));
  edtbtnCodExProdutoPesquisa = new qv::core::gui::TButtonEdit;
  edtbtnCodExProdutoPesquisa->setObjectName(QStringLiteral("edtbtnCodExProdutoPesquisa"));
  edtbtnCodExProdutoPesquisa->setMaximumWidth(120);
  SoDigitos(edtbtnCodExProdutoPesquisa);
  edtNomeProdutoPesquisa = new QLineEdit;
  edtNomeProdutoPesquisa->setReadOnly(true);
  edtNomeProdutoPesquisa->setFocusPolicy(Qt::NoFocus);
  // Unticking forgets the product as well as its text, so ticking again starts with none and
  // Pesquisar asks for one. Without the reset to 0 an old key would filter a search whose editor
  // shows nothing.
  connect(cbFiltrarProduto, &QCheckBox::toggled, this, [this](bool ligado) {
    edtbtnCodExProdutoPesquisa->setReadOnly(!ligado);
    edtbtnCodExProdutoPesquisa->Botao()->setEnabled(ligado);
    if (!ligado) {
      CodigoProdutoPesquisa = 0;
      edtbtnCodExProdutoPesquisa->clear();
      edtNomeProdutoPesquisa->clear();
    }
  });
  qv::core::gui::AoInformarCodigo(edtbtnCodExProdutoPesquisa,
                                  [this] { PesquisaProdutoPesquisa(edtbtnCodExProdutoPesquisa->text(), false); });
  connect(edtbtnCodExProdutoPesquisa, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaProdutoPesquisa({}, true); }); });
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("cxButton1"));
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaPromocoes(); }); });
  auto* fechar = new QPushButton(QStringLiteral("X"));
  fechar->setObjectName(QStringLiteral("cxButton2"));
  fechar->setMaximumWidth(32);
  connect(fechar, &QPushButton::clicked, this, &TForm_Cadastro_Preco_Promocional::btnfechapesquisaClick);
  auto* linha = new QHBoxLayout;
  linha->addWidget(cbFiltrarData);
  linha->addWidget(edtDataInicioPesquisa);
  linha->addWidget(new QLabel(QStringLiteral("até")));
  linha->addWidget(edtDataFimPesquisa);
  linha->addSpacing(12);
  linha->addWidget(cbFiltrarProduto);
  linha->addWidget(edtbtnCodExProdutoPesquisa);
  linha->addWidget(edtNomeProdutoPesquisa, 1);
  linha->addWidget(pesquisar);
  linha->addWidget(fechar);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) caixa->addLayout(linha);

  // Data page: the promotion being inserted.
  auto* pagina = PaginaDados();
  auto* grade = new QGridLayout;
  edtbtnCodexProduto = new qv::core::gui::TButtonEdit;
  edtbtnCodexProduto->setObjectName(QStringLiteral("edtbtnCodexProduto"));
  edtbtnCodexProduto->setMaximumWidth(140);
  SoDigitos(edtbtnCodexProduto);
  qv::core::gui::AoInformarCodigo(edtbtnCodexProduto, [this] { PesquisaProduto(edtbtnCodexProduto->text(), false); });
  connect(edtbtnCodexProduto, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaProduto({}, true); }); });
  auto* nome = EditorLigado<DbEdit>("edtNomeProduto", cdsDados, "NOMEPRODUTO");
  auto* atual = EditorLigado<DbNumberEdit>("edtValorAtual", cdsDados, "VALORATUAL");
  // Both values come from the product in PesquisaProduto and are not typed. The casts give the
  // list a single element type, since the two editors are of different classes.
  for (QLineEdit* e : {static_cast<QLineEdit*>(nome), static_cast<QLineEdit*>(atual)}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  auto* dataInicio = EditorLigado<DbDateEdit>("edtDataInicio", cdsDados, "DATAINICIO");
  auto* dataFinal = EditorLigado<DbDateEdit>("edtDataFinal", cdsDados, "DATAFINAL");
  auto* horaInicio = EditorLigado<DbTimeEdit>("edtHoraInicio", cdsDados, "HORAINICIO");
  auto* horaFim = EditorLigado<DbTimeEdit>("edtHoraFim", cdsDados, "HORAFIM");
  for (auto* h : {horaInicio, horaFim}) h->setDisplayFormat(QStringLiteral("HH:mm"));
  cbDescPercentPromocional = EditorLigado<DbCheckBox>("cbDescPercentPromocional", cdsDados, "DESCPERCENTPROMOCIONAL");
  cbDescPercentPromocional->setText(QStringLiteral("Desc. Per. Promocional"));
  // The signal is toggled and not clicked, so the editors also switch when code or the bound
  // record changes the box, not just on the user's click.
  connect(cbDescPercentPromocional, &QCheckBox::toggled, this, [this] { AtualizaTipoDesconto(); });
  edtValorPromocional = EditorLigado<DbNumberEdit>("edtValorPromocional", cdsDados, "VALORPROMOCIONAL");
  // This editor is not bound to cdsDados. VALORPROMOCIONAL is kept at 0 while the percentage is
  // being typed, and Incluir moves the number from this text into the field.
  edtPercDescPromocional = new QLineEdit(QStringLiteral("0,00"));
  edtPercDescPromocional->setObjectName(QStringLiteral("edtPercDescPromocional"));
  edtPercDescPromocional->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Leaving the editor rewrites the text in its final form: "5" becomes "5,00", and text that is
  // no number becomes "0,00".
  connect(edtPercDescPromocional, &QLineEdit::editingFinished, this,
          [this] { edtPercDescPromocional->setText(FormataPercentual(Percentual(*edtPercDescPromocional))); });
  rotuloValor_ = new QLabel(QStringLiteral("Valor Promocional"));
  rotuloPercentual_ = new QLabel(QStringLiteral("%"));

  int r = 0;
  grade->addWidget(new QLabel(QStringLiteral("Produto")), r, 0);
  grade->addWidget(edtbtnCodexProduto, r, 1);
  grade->addWidget(nome, r, 2, 1, 3);
  ++r;
  grade->addWidget(new QLabel(QStringLiteral("Valor de Venda Atual")), r, 0);
  grade->addWidget(atual, r, 1);
  ++r;
  grade->addWidget(new QLabel(QStringLiteral("Data Início")), r, 0);
  grade->addWidget(dataInicio, r, 1);
  grade->addWidget(new QLabel(QStringLiteral("Data Fim")), r, 2);
  grade->addWidget(dataFinal, r, 3);
  ++r;
  grade->addWidget(new QLabel(QStringLiteral("Hora Início")), r, 0);
  grade->addWidget(horaInicio, r, 1);
  grade->addWidget(new QLabel(QStringLiteral("Hora Fim")), r, 2);
  grade->addWidget(horaFim, r, 3);
  ++r;
  grade->addWidget(cbDescPercentPromocional, r, 1);
  ++r;
  grade->addWidget(rotuloValor_, r, 0);
  auto* valores = new QHBoxLayout;
  valores->addWidget(edtValorPromocional);
  valores->addWidget(edtPercDescPromocional);
  valores->addWidget(rotuloPercentual_);
  valores->addStretch();
  grade->addLayout(valores, r, 1, 1, 3);
  grade->setColumnStretch(4, 1);
  // The empty row below the last one takes the spare height, so the editors stay together at the
  // top.
  grade->setRowStretch(r + 1, 1);
  // A widget can have one layout only. When the page already has a box layout the grid goes inside
  // it; when it has none, the grid becomes its layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(pagina->layout())) {
    caixa->addLayout(grade);
  } else if (!pagina->layout()) {
    pagina->setLayout(grade);
  }
  // These two calls come last because they use the editors created above, and FiltroPadrao relies
  // on the toggled connections being in place already.
  AtualizaTipoDesconto();
  FiltroPadrao();
}

// QWidget's destructor deletes the child editors after the datasets held as members are gone, so
// the editors are detached from them first.
TForm_Cadastro_Preco_Promocional::~TForm_Cadastro_Preco_Promocional() { qv::core::gui::DesligaEditores(this); }

// The date range starts as the current month up to today: opened on 17 May, it runs from 1 May to
// 17 May.
void TForm_Cadastro_Preco_Promocional::FiltroPadrao() {
  const QDate hoje = QDate::currentDate();
  cbFiltrarData->setChecked(true);
  edtDataInicioPesquisa->setDate(QDate(hoje.year(), hoje.month(), 1));
  edtDataFimPesquisa->setDate(hoje);
  // A box that is already unticked emits nothing when it is unticked again. Ticking it first
  // forces the toggled handler to run with false, which locks the code editor, disables its button
  // and clears the product.
  cbFiltrarProduto->setChecked(true);
  cbFiltrarProduto->setChecked(false);
}

void TForm_Cadastro_Preco_Promocional::PesquisaPromocoes() {
  if (!Pesquisar()) return;
}

// Returns false both when the product filter is refused and when the query brings no rows. The
// refusal comes before cdsPesquisa is emptied, so in that case the previous result stays in the
// grid.
bool TForm_Cadastro_Preco_Promocional::Pesquisar() {
  janelas::Espera espera("Pesquisando.");
  qv::reports::TConsulta q;
  // The search is confined to the session's network, whatever the other filters are.
  q.SetFiltroView("CODREDE", ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  if (cbFiltrarData->isChecked()) {
    // The promotion has to fit inside the range, with both ends included. With 1 May to 17 May on
    // screen, one from 5 to 17 May is listed and one from 10 to 20 May is not.
    q.SetFiltroView("DATAINICIOPROMO", ftDate, tcMaiorIgualQue, Variant(DaTela(edtDataInicioPesquisa->date())));
    q.SetFiltroView("DATAFIMPROMO", ftDate, tcMenorIgualQue, Variant(DaTela(edtDataFimPesquisa->date())));
  }
  if (cbFiltrarProduto->isChecked()) {
    if (CodigoProdutoPesquisa <= 0) {
      edtbtnCodExProdutoPesquisa->setFocus();
      API::Mensagem("Informe o produto!", TmAdvertencia);
      return false;
    }
    q.SetFiltroView("CODPRODUTO", ftInteger, tcIgual, Variant(CodigoProdutoPesquisa));
  }
  qv::data::DataSet lidos;
  // The rows go to a local dataset first, because the grid's rows have a column the window
  // computes itself. Query columns with no counterpart in the grid are skipped by the FindField
  // test.
  q.PesquisaProdutoPrecoPromocional(lidos);
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    for (int i = 0; i < lidos.FieldCount(); ++i)
      if (auto* f = cdsPesquisa.FindField(lidos.Fields(i).FieldName())) f->SetValue(lidos.Fields(i).Value());
    // A missing price or value counts as 0, so the calculation gets numbers in every row.
    const double atual = lidos.FieldByName("VALORATUAL").Value().TryDouble().value_or(0);
    const double promocional = lidos.FieldByName("VALORPROMOCIONAL").Value().TryDouble().value_or(0);
    const bool percentual = lidos.FieldByName("DESCONTPERCENT").AsString() == "S";
    cdsPesquisa.FieldByName("VALORCALCULADO")
        .SetValue(Variant(ValorPromocionalCalculado(atual, promocional, percentual)));
    cdsPesquisa.Post();
  }
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// Puts the record into edit state when it is not there yet, which lets the callers set fields in
// any order. A caller unsure whether the field exists tests it with FindField first, as
// ClonarPromocao does.
void TForm_Cadastro_Preco_Promocional::PoeDados(const char* campo, const Variant& valor) {
  if (!janelas::EmEdicao(cdsDados)) cdsDados.Edit();
  cdsDados.FieldByName(campo).SetValue(valor);
}

void TForm_Cadastro_Preco_Promocional::Novo() { NovaPromocao(); }

void TForm_Cadastro_Preco_Promocional::NovaPromocao() {
  // The qualified name matters: a plain Novo() would reach this class's override, which calls
  // NovaPromocao again without end.
  TForm_heranca_cadastro_Ribbon::Novo();
  // The proposal is a promotion for today over the whole day, 00:00 to 23:59, given as a price.
  PoeDados("DATAINICIO", Variant(Date::Hoje()));
  PoeDados("DATAFINAL", Variant(Date::Hoje()));
  PoeDados("HORAINICIO", Variant(Time(0, 0)));
  PoeDados("HORAFIM", Variant(Time(23, 59)));
  PoeDados("DESCPERCENTPROMOCIONAL", Variant("N"));
  PoeDados("VALORPROMOCIONAL", Variant(0.0));
  edtbtnCodexProduto->clear();
  edtPercDescPromocional->setText(QStringLiteral("0,00"));
  // No product is chosen yet, so periods left from an earlier one must not take part in the next
  // check.
  cdsdadospromocionaisproduto.EmptyDataSet();
  AtualizaTipoDesconto();
  edtbtnCodexProduto->setFocus();
}

void TForm_Cadastro_Preco_Promocional::ClonarPromocao() {
  // Cloning ends in an insertion, so it asks for the insert permission, and does so before
  // anything on screen changes.
  if (!qv::core::gui::VerificaPermissao(StdStr(objectName()), "Inserir", true)) throw SilentAbort();
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // The key is copied before the new record is opened, so the later read does not depend on where
  // the grid's cursor is by then.
  const std::string chave = cdsPesquisa.FieldByName("CODIGO").AsString();
  // The inherited Novo is called instead of NovaPromocao, whose defaults for dates, times and
  // value would be overwritten by the copy anyway.
  TForm_heranca_cadastro_Ribbon::Novo();
  auto lida = qv::core::TRegistroClasses::CriaOuGenerica(NomeClasse);
  if (!lida->Read(chave)) throw AppError("Atenção", "Promoção não encontrada!");
  // CODIGO is left out so that the clone does not carry the key of the promotion it came from.
  // Fields of the class that cdsDados lacks are skipped.
  for (const auto& campo : lida->Campos())
    if (campo.NomeCampo() != "CODIGO")
      if (cdsDados.FindField(campo.NomeCampo())) PoeDados(campo.NomeCampo().c_str(), lida->GetCampo(campo.NomeCampo()));
  edtbtnCodexProduto->setText(QStr(cdsDados.FieldByName("CODIGOEXTERNOPRODUTO").AsString()));
  const bool percentual = cdsDados.FieldByName("DESCPERCENTPROMOCIONAL").AsString() == "S";
  // The percentage is taken from VALORPROMOCIONAL here, ahead of the AtualizaTipoDesconto call
  // below, which sets that field to 0 in percentage mode. For a stored price the text is "0,00".
  edtPercDescPromocional->setText(
      FormataPercentual(percentual ? cdsDados.FieldByName("VALORPROMOCIONAL").Value().TryDouble().value_or(0) : 0));
  AtualizaTipoDesconto();
  // The source promotion belongs to this same product, so its period is among those loaded; the
  // user normally has to change the dates or hours before Incluir accepts the clone.
  AbasteceTemporarioValidacaoProdutoPromocional();
}

void TForm_Cadastro_Preco_Promocional::PesquisaProduto(const QString& codigo, bool pelaPesquisa) {
  // Outside an insertion the product is not to change, so a code entered then has no effect.
  if (!janelas::EmEdicao(cdsDados)) return;
  const std::string texto = StdStr(codigo.trimmed());
  // An empty code is a removal: the product's fields become null, the mode returns to price and
  // the loaded periods go, since they belonged to the removed product.
  if (!pelaPesquisa && texto.empty()) {
    for (const char* campo : {"CODPRODUTO", "VALORPROMOCIONAL", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "VALORATUAL"})
      PoeDados(campo, Variant());
    PoeDados("DESCPERCENTPROMOCIONAL", Variant("N"));
    cdsdadospromocionaisproduto.EmptyDataSet();
    AtualizaTipoDesconto();
    return;
  }
  janelas::Espera espera("Pesquisando produto");
  // The value stays empty when the search button was used or the text does not fit an integer, and
  // the look-up then has no code to go by.
  Variant valor;
  if (!pelaPesquisa)
    if (auto n = qv::data::ParseInteiro(texto)) valor = Variant(*n);
  auto produto = janelas::ProdutoOuPesquisa("CODIGOEXTERNO", valor);
  // Leaving the search without a pick keeps the product that was there.
  if (!produto) return;
  PoeDados("CODPRODUTO", produto->GetCampo("CODIGO"));
  PoeDados("CODIGOEXTERNOPRODUTO", produto->GetCampo("CODIGOEXTERNO"));
  PoeDados("NOMEPRODUTO", produto->GetCampo("DESCRICAO"));
  PoeDados("VALORATUAL", produto->GetCampo("PRECO"));
  // The current price is proposed as the promotional one, to be lowered by the user. Saved
  // unchanged it is accepted without a question, because Incluir asks only when the new price is
  // higher.
  PoeDados("VALORPROMOCIONAL", produto->GetCampo("PRECO"));
  PoeDados("DESCPERCENTPROMOCIONAL", Variant("N"));
  edtbtnCodexProduto->setText(QStr(produto->GetCampo("CODIGOEXTERNO").AsString()));
  AtualizaTipoDesconto();
  AbasteceTemporarioValidacaoProdutoPromocional();
}

void TForm_Cadastro_Preco_Promocional::PesquisaProdutoPesquisa(const QString& codigo, bool pelaPesquisa) {
  const std::string texto = StdStr(codigo.trimmed());
  if (!pelaPesquisa && texto.empty()) {
    // The key is what Pesquisar filters by; the code and the name are for display. It goes to 0
    // together with the text so that the two do not disagree.
    CodigoProdutoPesquisa = 0;
    edtNomeProdutoPesquisa->clear();
    return;
  }
  Variant valor;
  if (!pelaPesquisa)
    if (auto n = qv::data::ParseInteiro(texto)) valor = Variant(*n);
  auto produto = janelas::ProdutoOuPesquisa("CODIGOEXTERNO", valor);
  if (!produto) return;
  CodigoProdutoPesquisa = produto->GetCampo("CODIGO").TryInt64().value_or(0);
  edtbtnCodExProdutoPesquisa->setText(QStr(produto->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeProdutoPesquisa->setText(QStr(produto->GetCampo("DESCRICAO").AsString()));
}

void TForm_Cadastro_Preco_Promocional::AbasteceTemporarioValidacaoProdutoPromocional() {
  janelas::Espera espera("Abastecendo dados para validação");
  // Emptying comes before the product test, so without a product the list ends up empty instead of
  // keeping the previous product's periods. Incluir compares against this list without querying
  // again.
  cdsdadospromocionaisproduto.EmptyDataSet();
  const std::int64_t produto = cdsDados.FieldByName("CODPRODUTO").Value().TryInt64().value_or(0);
  if (produto <= 0) return;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODPRODUTO", ftInteger, tcIgual, Variant(produto));
  q.PesquisaProdutoPrecoPromocionalValidacao(cdsdadospromocionaisproduto);
}

void TForm_Cadastro_Preco_Promocional::AtualizaTipoDesconto() {
  const bool percentual = cbDescPercentPromocional->isChecked();
  // In percentage mode the price in the field would be taken for a percentage, so it goes to 0.
  // The FindField test covers calls made while the dataset has no such field, and the test for
  // non-zero spares a needless write.
  if (percentual && janelas::EmEdicao(cdsDados) && cdsDados.FindField("VALORPROMOCIONAL") &&
      cdsDados.FieldByName("VALORPROMOCIONAL").Value().TryDouble().value_or(0) != 0)
    cdsDados.FieldByName("VALORPROMOCIONAL").SetValue(Variant(0.0));
  edtValorPromocional->setVisible(!percentual);
  rotuloValor_->setText(percentual ? QStringLiteral("Desconto Promocional") : QStringLiteral("Valor Promocional"));
  edtPercDescPromocional->setVisible(percentual);
  rotuloPercentual_->setVisible(percentual);
  // Going back to a price keeps the typed percentage in its hidden editor, so ticking the box
  // again shows it once more. It is not saved unless the box is ticked.
  if (!percentual) edtPercDescPromocional->setText(FormataPercentual(Percentual(*edtPercDescPromocional)));
}

void TForm_Cadastro_Preco_Promocional::SalvarPromocao() { btnSalvarClick(); }

// Throwing is what stops the save: neither the Post nor the inherited insertion below is reached,
// and the guard around the click takes SilentAbort without a second message.
void TForm_Cadastro_Preco_Promocional::Incluir() {
  // Each refusal is a warning; the typed promotion stays in the window and nothing is written.
  auto recusa = [](const char* texto) {
    API::Mensagem(texto, TmAdvertencia);
    throw SilentAbort();
  };
  if (cdsDados.FieldByName("CODPRODUTO").Value().TryInt64().value_or(0) <= 0) {
    API::Mensagem("Nenhum produto filtrado para preço promocional!", TmErro);
    throw SilentAbort();
  }
  TPeriodoPromocao novo{cdsDados.FieldByName("DATAINICIO").Value().AsDate(),
                        cdsDados.FieldByName("DATAFINAL").Value().AsDate(),
                        cdsDados.FieldByName("HORAINICIO").Value().AsTime(),
                        cdsDados.FieldByName("HORAFIM").Value().AsTime()};
  // The stored periods are copied into plain structures so that the overlap rule works on values
  // and not on the dataset's cursor.
  std::vector<TPeriodoPromocao> gravados;
  auto& g = cdsdadospromocionaisproduto;
  for (g.First(); !g.Eof(); g.Next())
    gravados.push_back({g.FieldByName("DATAINICIOPROMO").Value().AsDate(), g.FieldByName("DATAFIMPROMO").Value().AsDate(),
                        g.FieldByName("HORAINICIOPROMO").Value().AsTime(), g.FieldByName("HORAFIMPROMO").Value().AsTime()});
  if (cbDescPercentPromocional->isChecked()) {
    const double percentual = Percentual(*edtPercDescPromocional);
    // The order of the tests decides which message is seen. With 120% typed over an occupied
    // period the user is told about the period first, and about the limit after changing it.
    // Accepted values lie above 0 and below 100.
    if (percentual <= 0) recusa("Preencha o desconto promocional!");
    if (PeriodoPromocaoJaLancado(novo, gravados)) recusa("Período já lançado em um valor promocional!");
    if (percentual >= 100) recusa("Desconto promocional deve ser menor que 100%!");
    // The typed percentage enters the record only now, in the field that holds the price in the
    // other mode.
    PoeDados("VALORPROMOCIONAL", Variant(percentual));
  } else {
    const double valor = cdsDados.FieldByName("VALORPROMOCIONAL").Value().TryDouble().value_or(0);
    if (valor <= 0) recusa("Preencha o valor promocional!");
    if (PeriodoPromocaoJaLancado(novo, gravados)) recusa("Período já lançado em um valor promocional!");
    const double atual = cdsDados.FieldByName("VALORATUAL").Value().TryDouble().value_or(0);
    // The comparison is made in Currency so that the tiny errors of double do not make equal
    // prices look different. At 50,00 against 50,00 nothing is asked; at 55,00 the user has to
    // confirm, and a refusal returns to the price editor.
    if (qv::data::Currency::FromDouble(valor) > qv::data::Currency::FromDouble(atual) &&
        !API::Mensagem("Preço promocional maior que preço atual do produto\nDeseja realmente incluir?", TmConfirma)) {
      edtValorPromocional->setFocus();
      throw SilentAbort();
    }
  }
  // The pending edits are posted before the inherited insertion takes the record.
  if (janelas::EmEdicao(cdsDados)) cdsDados.Post();
  TForm_heranca_cadastro_Ribbon::Incluir();
  // Reached only when the insertion did not throw, so after a failure the periods are still there
  // for the next attempt.
  cdsdadospromocionaisproduto.EmptyDataSet();
}

}  // namespace qv::registers

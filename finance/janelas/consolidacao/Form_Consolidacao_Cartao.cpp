/*
 * Matches a card operator's CSV with the card receivables and receives the chosen ones, over four
 * stacked pages: file, matches, receipt data, done. CarregaArquivo keeps the service's answer in
 * FListaCartoes and sorts its entries by index into the selected, already consolidated and
 * unmatched groups; AlternaCartao moves a card in and out of the selection. CarregaRecebimento
 * turns the selection into recebimento_, which the grid edits and RecebeCartoes checks and stores.
 * ExportaHistorico then reads the same groups to write the workbook, so FListaCartoes must stay
 * unchanged until then.
 */
#include "finance/janelas/consolidacao/Form_Consolidacao_Cartao.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QPainter>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <filesystem>

#include "core/base/Erros.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Authorization.h"
#include "finance/consolidacao/ConsolidacaoService.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/consolidacao/PaginasConsolidacao.h"
#include "finance/janelas/consolidacao/RecursosConsolidacao.h"
#include "platform/text/ChaveDeRede.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/Export.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/text/Inteiro.h"

namespace qv::finance {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Date;

namespace consolidacao_cartao_detail {

// The answer's dates are the server's day/month/year texts (or ISO ones).
Date DataDoTexto(const std::string& texto) {
  // Used where a real date is required: a text that cannot be read stops the operation with a
  // message. DataOuTexto is the lenient counterpart for the workbook, where the raw text is kept
  // instead.
  const auto d = Date::Parse(texto);
  if (!d) throw qv::core::AppError("'" + texto + "' não é uma data válida.");
  return *d;
}

report::Value Numero(Currency v) { return report::Value::Number(v.ToDouble()); }
// A double holds whole numbers exactly up to 2^53, so larger codes could lose their last digits in
// the sheet.
report::Value Inteiro(std::int64_t v) { return report::Value::Number(static_cast<double>(v)); }
report::Value DataOuTexto(const std::string& texto) {
  const auto d = Date::Parse(texto);
  return d ? report::Value::Date(d->ToIso()) : report::Value::Text(texto);
}

// The history workbook's sheets: their fields, in the order they are written.
const std::vector<std::string> kCamposNaoEncontrado = {"DATA",          "DATAPAGAMENTO", "VALOR",  "TAXA",
                                                       "VALORDESCONTO", "VALORRECEBIDO", "STATUS", "AUTORIZACAO",
                                                       "DESCRICAO",     "NUMEROPARCELAS", "PARCELA", "BANDEIRA"};
// The ten names pair up by position with the ten values that ExportaHistorico adds, so a field
// inserted here needs its value at the same place there. The same goes for the other two lists.
const std::vector<std::string> kCamposNaoConsolidado = {"CODIGO",        "NUMERODOCUMENTO", "DATAREMESSA",
                                                        "REMESSA",       "VALRECEBIDO",     "VALORCOMISSAO",
                                                        "CODPLANOCONTA", "CODCENTROCUSTO",  "VALORCARTAO",
                                                        "VALORTAXA"};
// VALORCOMISSAO holds the fee's amount on this sheet, with the rate in %TAXA; on the sheet of
// cards not consolidated the column of that name holds the rate.
const std::vector<std::string> kCamposConsolidado = {"CODIGO", "NUMERODOCUMENTO", "DATAREMESSA",   "REMESSA",
                                                     "VALOR",  "%TAXA",           "VALORCOMISSAO", "VALRECEBIDO"};

// Keeps the order of the fields, so the columns line up with a TableSource built from the same
// list.
std::vector<report::ExportColumn> Colunas(const std::vector<std::string>& campos) {
  std::vector<report::ExportColumn> c;
  for (const auto& n : campos) c.push_back({n, ""});
  return c;
}

// The receipt grid's columns.
enum Coluna { kDoc, kData, kRemessa, kPlano, kCentro, kCartao, kTaxa, kVlTaxa, kRecebido, kColunas };

}  // namespace consolidacao_cartao_detail

using namespace consolidacao_cartao_detail;

// ---------------------------------------------------------------- the list row

class TComponenteListaCartao : public TLinhaConsolidacao {
 public:
  // The entry is read during construction and not kept, so unlike the bank window's row this one
  // does not depend on the list afterwards. What a press does to the selection is left to the
  // callback.
  TComponenteListaCartao(const TConsolidation& item, std::function<void()> aoClicar, QWidget* pai)
      : TLinhaConsolidacao(71, pai), aoClicar_(std::move(aoClicar)) {
    // The first number is the current instalment and the second the total: 2 and 6 give "Parcela 2
    // de 6".
    const auto parcela = [](int i, int n) { return QStringLiteral("Parcela %1 de %2").arg(i).arg(n); };
    const QString naoEncontrado = QStringLiteral("Cartão não encontrado");
    struct Celula {
      const char* nome;
      int linha, coluna;
    };
    const Celula esquerda[] = {{"lblDesc", 0, 0},        {"lblBandeira", 0, 1},    {"lblData", 1, 0},
                               {"lblParcela", 1, 1},     {"lblAutorizacao", 2, 0}, {"lblValor", 2, 1}};
    const Celula direita[] = {{"lblDescBanco", 0, 0},   {"lblAdministradora", 0, 1}, {"lblDataBanco", 1, 0},
                              {"lblCodCartao", 1, 1},   {"lblParcelaBanco", 2, 0},   {"lblAutorizacaoBanco", 2, 1},
                              {"lblValorBanco", 3, 0}};
    for (const auto& c : esquerda) Rotulo(c.nome, 0, c.linha, c.coluna);
    for (const auto& c : direita) Rotulo(c.nome, 1, c.linha, c.coluna);
    // A missing side is replaced by an empty payment so that the texts can be set without a test
    // each; MostraRotulo then hides those that mean nothing.
    const TPayment p = item.payment.value_or(TPayment{});
    DefineTexto("lblDesc", item.payment ? QString::fromStdString(p.description) : naoEncontrado);
    DefineTexto("lblBandeira", QString::fromStdString(p.brand));
    DefineTexto("lblData", QString::fromStdString(p.date));
    DefineTexto("lblParcela", parcela(p.installments, p.numberInstallments));
    DefineTexto("lblAutorizacao", QStringLiteral("Aut: ") + QString::fromStdString(p.authorization));
    DefineTexto("lblValor", Reais(p.value));
    // Without a payment only the first label stays, carrying the "not found" text. The comparison
    // is between pointers, not texts, which works because both sides come from the same array.
    for (const auto& c : esquerda) MostraRotulo(c.nome, item.payment || c.nome == esquerda[0].nome);
    const TCards c = item.card.value_or(TCards{});
    DefineTexto("lblDescBanco", item.card ? QString::fromStdString(c.document) : naoEncontrado);
    DefineTexto("lblAdministradora", QString::fromStdString(c.description));
    DefineTexto("lblDataBanco", QString::fromStdString(c.movimentDate));
    // A card receivable has no code of its own, and its key is no one's to read.
    DefineTexto("lblCodCartao", qv::text::ChaveDeRede(c.id) ? QString() : QStringLiteral("Cod: %1").arg(c.id));
    DefineTexto("lblParcelaBanco", parcela(c.installments, c.numberInstallments));
    DefineTexto("lblAutorizacaoBanco", QStringLiteral("Aut: ") + QString::fromStdString(c.authorization) + QStringLiteral(" "));
    DefineTexto("lblValorBanco", Reais(c.value));
    for (const auto& d : direita) MostraRotulo(d.nome, item.card || d.nome == direita[0].nome);
    Image3 = new QToolButton(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setAutoRaise(true);
    Posiciona(Image3, nullptr);
    // A row starts ticked when it has both sides and is disabled otherwise. This agrees with
    // CarregaArquivo, which puts each card it makes a row for into the selection from the start.
    Consolida = item.payment && item.card;
    Image3->setEnabled(Consolida);
    TConsolidacaoBancariaResources::ImageResource(Consolida ? QStringLiteral("check1") : QStringLiteral("unchecked1"),
                                                  Image3);
    // The picture's name is the state followed by 1 at rest or 2 under the pointer, so a ticked
    // row being hovered shows "check2".
    AoPassarPonteiro(Image3, [this](bool sobre) {
      if (Image3->isEnabled())
        TConsolidacaoBancariaResources::ImageResource(
            QString::fromLatin1(Consolida ? "check" : "unchecked") + (sobre ? QStringLiteral("2") : QStringLiteral("1")),
            Image3);
    });
    // The picture is picked from the old value and the flag is turned over last, so a ticked row
    // gets "unchecked1" and then becomes false. The flag must change once for each call of the
    // callback, or the box would no longer agree with the window's selection.
    QObject::connect(Image3, &QToolButton::clicked, this, [this] {
      if (aoClicar_) aoClicar_();
      TConsolidacaoBancariaResources::ImageResource(Consolida ? QStringLiteral("unchecked1") : QStringLiteral("check1"),
                                                    Image3);
      Consolida = !Consolida;
    });
  }
  bool Consolida = false;
  QToolButton* Image3 = nullptr;

 private:
  std::function<void()> aoClicar_;
};

// ---------------------------------------------------------------- the window

TForm_Consolidacao_Cartao::TForm_Consolidacao_Cartao(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Consolidacao_Cartao"));
  setWindowTitle(QStringLiteral("Consolidação de Cartão"));
  // The window deletes itself on closing, so it must live on the heap.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(980, 600);
  auto* raiz = new QVBoxLayout(this);
  cartoes_ = new QStackedWidget(this);
  raiz->addWidget(cartoes_);

  const QString titulo = QStringLiteral("Consolidação de cartão");
  // Card1: the file.
  auto card1 = NovaPagina("CardEnviaCSV");
  auto* imgEnviarCsv = PaginaDeArquivo(
      card1, titulo, QStringLiteral("Passo 1 de 3"),
      QStringLiteral("Clique no botão abaixo para carregar seu arquivo detalhado de recebimento da administradora de cartões."), "imgEnviarCsv",
      QStringLiteral("arquivo"), QStringLiteral("(O documento deve ser do tipo .CSV)"));
  // The pages are added in the order of their steps, and that order gives the indexes 0 to 3 that
  // setCurrentIndex uses; Passo answers one more.
  cartoes_->addWidget(card1.pagina);

  // Card2: the matched cards.
  auto card2 = NovaPagina("CardConsigned");
  auto* Image6 = FiguraPagina("Image6", QStringLiteral("Voltar"), QStyle::SP_ArrowBack, card2.pagina, 24);
  auto* Image1 = BotaoImagem("Image1", QStringLiteral("consolida"), QStringLiteral("Consolidar"), card2.pagina);
  TopoPagina(card2, Image6, titulo, QStringLiteral("Passo 2 de 3"), Image1);
  // The names are bound to the left and right totals in this order, and MostraTotais writes the
  // selected sum on the left and the file's sum on the right.
  lista_ = MontaListaDeLinhas(card2.layout, card2.pagina, "lblTotalSelecionado", "lblTotalConciliar");
  cartoes_->addWidget(card2.pagina);

  // Card3: the receipt rows.
  auto card3p = NovaPagina("Card3");
  auto* card3 = card3p.pagina;
  auto* l3 = card3p.layout;
  auto* Image8 = FiguraPagina("Image8", QStringLiteral("Voltar"), QStyle::SP_ArrowBack, card3, 24);
  auto* Image4 = BotaoImagem("Image4", QStringLiteral("receber"), QStringLiteral("Receber"), card3);
  TopoPagina(card3p, Image8, titulo, QStringLiteral("Passo 3 de 3"), Image4);
  auto* aplicar = new QGroupBox(QStringLiteral("Aplicar em todos"), card3);
  auto* ga = new QGridLayout(aplicar);
  edtRemessa = new QLineEdit(aplicar);
  edtRemessa->setObjectName(QStringLiteral("edtRemessa"));
  // Up to nine digits, which matches the upper limit of 999999999 of the spin boxes in the grid.
  edtRemessa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtRemessa));
  lcbCentrodeCusto = new QComboBox(aplicar);
  lcbCentrodeCusto->setObjectName(QStringLiteral("lcbCentrodeCusto"));
  auto* btnPesquisaPlanoConta = new QToolButton(aplicar);
  btnPesquisaPlanoConta->setObjectName(QStringLiteral("btnPesquisaPlanoConta"));
  btnPesquisaPlanoConta->setText(QStringLiteral("..."));
  edtCodPlanoConta = new QLineEdit(aplicar);
  edtCodPlanoConta->setObjectName(QStringLiteral("edtCodPlanoConta"));
  // Both plan fields are read-only so that their texts change through SetPlanoContaAplicar alone
  // and cannot drift from the code in planoAplicar_.
  edtCodPlanoConta->setReadOnly(true);
  edtCodPlanoConta->setMaximumWidth(110);
  edtNomePlanoConta = new QLineEdit(aplicar);
  edtNomePlanoConta->setObjectName(QStringLiteral("edtNomePlanoConta"));
  edtNomePlanoConta->setReadOnly(true);
  auto* btnConfirmar = BotaoImagem("btnConfirmar", QStringLiteral("aplicar"), QStringLiteral("Aplicar em todos"), aplicar);
  auto* imgLimpar = BotaoImagem("imgLimpar", QStringLiteral("LIMPAR"), QStringLiteral("Limpar"), aplicar);
  ga->addWidget(new QLabel(QStringLiteral("Nº Remessa"), aplicar), 0, 0);
  ga->addWidget(edtRemessa, 0, 1);
  ga->addWidget(new QLabel(QStringLiteral("Centro de Custo"), aplicar), 0, 2);
  ga->addWidget(lcbCentrodeCusto, 0, 3);
  ga->addWidget(btnConfirmar, 0, 4);
  ga->addWidget(new QLabel(QStringLiteral("Plano de Contas"), aplicar), 1, 0);
  auto* plano = new QHBoxLayout;
  plano->addWidget(btnPesquisaPlanoConta);
  plano->addWidget(edtCodPlanoConta);
  plano->addWidget(edtNomePlanoConta, 1);
  ga->addLayout(plano, 1, 1, 1, 3);
  ga->addWidget(imgLimpar, 1, 4);
  ga->setColumnStretch(3, 1);
  l3->addWidget(aplicar);
  // Starts with no rows; the column count comes from the enum's last entry, and the header labels
  // below follow the enum's order.
  grRecebimento = new QTableWidget(0, kColunas, card3);
  grRecebimento->setObjectName(QStringLiteral("grRecebimento"));
  grRecebimento->setHorizontalHeaderLabels(
      {QStringLiteral("Nº Documento"), QStringLiteral("Recebimento"), QStringLiteral("Nº Remessa"),
       QStringLiteral("Plano de Contas"), QStringLiteral("Centro Custo"), QStringLiteral("Vl Cartão"),
       QStringLiteral("Taxa(%)"), QStringLiteral("Vl Taxa"), QStringLiteral("Vl Recebido")});
  grRecebimento->horizontalHeader()->setSectionResizeMode(kPlano, QHeaderView::Stretch);
  grRecebimento->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { border: none; border-bottom: 1px solid #a0a0a0; }"));
  grRecebimento->verticalHeader()->hide();
  // The cells themselves cannot be edited; changes come in through the spin box and the two combo
  // boxes placed over them.
  grRecebimento->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l3->addWidget(grRecebimento, 1);
  auto* totais3 = new QHBoxLayout;
  lblTotalBruto_ = new QLabel(QStringLiteral("Total bruto: R$0,00"), card3);
  lblTotalBruto_->setObjectName(QStringLiteral("lblTotalBruto"));
  lblTotalLiquido_ = new QLabel(QStringLiteral("Total líquido: R$0,00"), card3);
  lblTotalLiquido_->setObjectName(QStringLiteral("lblTotalLiquido"));
  totais3->addWidget(lblTotalBruto_);
  totais3->addStretch();
  totais3->addWidget(lblTotalLiquido_);
  l3->addLayout(totais3);
  cartoes_->addWidget(card3);

  // Card4: done.
  auto card4p = NovaPagina("Card4");
  auto* card4 = card4p.pagina;
  auto* l4 = card4p.layout;
  l4->addLayout(CabecalhoPagina(card4, titulo, QStringLiteral("Concluída")));
  l4->addStretch();
  auto* Image10 = FiguraPagina("Image10",
                         QStringLiteral("Cartões foram atualizados com sucesso. Clique aqui para retornar à tela "
                                        "de início"),
                         QStyle::SP_DialogYesButton, card4, 48);
  l4->addWidget(Image10, 0, Qt::AlignHCenter);
  l4->addStretch();
  cartoes_->addWidget(card4);

  // Turns a member function into a slot that runs it inside guarded, so the steps that throw
  // AppError can do so freely. The page changes further down go without it.
  auto guarda = [this](auto f) { return [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); }; };
  connect(imgEnviarCsv, &QAbstractButton::clicked, this, guarda(&TForm_Consolidacao_Cartao::UpdateCsvFile));
  connect(Image6, &QToolButton::clicked, this, [this] { VoltaPasso(1); });
  connect(Image1, &QAbstractButton::clicked, this, guarda(&TForm_Consolidacao_Cartao::CarregaRecebimento));
  connect(Image8, &QToolButton::clicked, this, [this] { VoltaPasso(2); });
  connect(Image4, &QAbstractButton::clicked, this, guarda(&TForm_Consolidacao_Cartao::RecebeCartoes));
  connect(btnConfirmar, &QAbstractButton::clicked, this, guarda(&TForm_Consolidacao_Cartao::AplicaEmTodos));
  connect(imgLimpar, &QAbstractButton::clicked, this, [this] { LimpaAplicacao(); });
  connect(Image10, &QToolButton::clicked, this, [this] { VoltaInicio(); });
  connect(btnPesquisaPlanoConta, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The plan picked here is just remembered in the bar; the rows get it when AplicaEmTodos
      // runs.
      TForm_Pesquisa_PlanoConta::ShowForm("E", [this](const TPesquisaPlanoContas& p) {
        SetPlanoContaAplicar(p.CodigoPlanoConta, QString::fromStdString(p.DsCodigoPlanoConta),
                             QString::fromStdString(p.DescricaoPlanoConta));
      });
    });
  });

  {
    // The block ends the waiting notice as soon as both sets are loaded. They are kept as members
    // because MostraRecebimento walks through them again for each row of the grid.
    qv::ui::EsperaAberta espera("Carregando Dados...");
    qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid("TCentroCusto", cdsComboCentroCusto, {}, "");
    // The plans are narrowed to those with NIVEL 3 and TIPO "E", so a card may carry a plan that
    // is not in this set; MostraRecebimento allows for that.
    qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid(
        "TPlanoConta", cdsComboplanocontas, {"NIVEL", "TIPO"},
        {qv::core::Variant(std::int64_t{3}), qv::core::Variant("E")});
    for (auto* cds : {&cdsComboCentroCusto, &cdsComboplanocontas}) ListaVaziaSeFechada(*cds);
  }
  // The blank first choice carries 0, which AplicaEmTodos reads as "leave the rows' cost centre
  // alone", and LimpaAplicacao returns to it by index.
  lcbCentrodeCusto->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  PreencheLista(lcbCentrodeCusto, cdsComboCentroCusto);
  cartoes_->setCurrentIndex(0);
  MostraTotais();
}

TForm_Consolidacao_Cartao::~TForm_Consolidacao_Cartao() = default;

// A bad index, negative ones included, throws std::out_of_range from at.
TLinhaConsolidacao* TForm_Consolidacao_Cartao::Linha(int i) const { return componentes_.at(static_cast<std::size_t>(i)); }

int TForm_Consolidacao_Cartao::Passo() const { return cartoes_->currentIndex() + 1; }

QString TForm_Consolidacao_Cartao::TextoTotalSelecionado() const { return lista_.totalEsquerda->text(); }
QString TForm_Consolidacao_Cartao::TextoTotalConciliar() const { return lista_.totalDireita->text(); }
QString TForm_Consolidacao_Cartao::TextoTotalBruto() const { return lblTotalBruto_->text(); }
QString TForm_Consolidacao_Cartao::TextoTotalLiquido() const { return lblTotalLiquido_->text(); }

// FTotalizador is the sum of the selected cards' own values and follows each press;
// FConsolidadoTotalizado is the sum of the payments in the file and stays put until another file
// is loaded.
void TForm_Consolidacao_Cartao::MostraTotais() {
  lista_.totalEsquerda->setText(QStringLiteral("Total selecionado: ") + Reais(FTotalizador));
  lista_.totalDireita->setText(QStringLiteral("Total a Conciliar: ") + Reais(FConsolidadoTotalizado));
}

// The selection stores positions in FListaCartoes, so both are emptied together. The other three
// groups hold positions too, and CarregaArquivo clears them right after calling this.
void TForm_Consolidacao_Cartao::LimpaComponentes() {
  lista_.Limpa();
  componentes_.clear();
  FCartoesSelecionados.clear();
  FListaCartoes.clear();
}

void TForm_Consolidacao_Cartao::UpdateCsvFile() {
  const QString arquivo = EscolheArquivo ? EscolheArquivo()
                                         : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivos do excel"),
                                                                        QString(), QStringLiteral(".csv (*.csv)"));
  // Nothing has been cleared yet at this point, so cancelling keeps the loaded list and its
  // groups.
  if (arquivo.isEmpty()) return;
  CarregaArquivo(arquivo.toStdString());
}

// Starts from nothing, asks the service for the matches, then goes through the entries once to
// check them, add up the totals and place each in its group. The page changes only if the whole
// list was gone through and something can be selected.
void TForm_Consolidacao_Cartao::CarregaArquivo(const std::string& caminho) {
  FTotalizador = FConsolidadoTotalizado = Currency();
  LimpaComponentes();
  FConsolidados.clear();
  FNaoConsolidados.clear();
  FNaoEncontrado.clear();
  // Concludes the list and shows the totals on every way out, the early returns below included.
  struct AoFim {
    TForm_Consolidacao_Cartao* j;
    ~AoFim() {
      j->lista_.Conclui();
      j->MostraTotais();
    }
  } aoFim{this};
  qv::ui::EsperaAberta espera("Buscando Cartões...");
  try {
    auto servico = sessao_ ? std::make_unique<TConsolidacaoCartaoService>(*sessao_) : TConsolidacaoCartaoService::New();
    auto lista = servico->UploadCsv(caminho);
    if (!lista) return;
    FListaCartoes = std::move(*lista);
  } catch (const qv::core::AppError& e) {
    // An AppError from the service ends as a warning here, with the list left empty; other
    // exceptions go on to the caller.
    API::Mensagem(e.Mensagem(), TMensagem::TmAdvertencia);
    return;
  }
  // The groups and the rows' callbacks keep the index i and no pointer to the entry, so they hold
  // good as long as FListaCartoes is not changed.
  for (std::size_t i = 0; i < FListaCartoes.size(); ++i) {
    const auto& e = FListaCartoes[i];
    const TPayment p = e.payment.value_or(TPayment{});
    // Counted before the entry is placed, so this total covers matched, already consolidated and
    // unmatched payments alike, repeated ones too.
    FConsolidadoTotalizado += p.value;
    // An entry that lacks a payment altogether has an empty date as well and stops here. Any of
    // these three checks ends the loading on the file page, with the rows made so far still in the
    // list.
    if (p.paymentDate.empty()) {
      API::Mensagem("No arquivo possui um cartão data de pagamento. Entre em contato com a operadora!", TMensagem::TmAviso);
      return;
    }
    if (p.description.empty()) {
      API::Mensagem("No arquivo possui um cartão tipo de lançamento. Entre em contato com a operadora!", TMensagem::TmAviso);
      return;
    }
    if (p.date.empty()) {
      API::Mensagem("No arquivo possui um cartão sem data de lançamento. Entre em contato com a operadora!",
                    TMensagem::TmAviso);
      return;
    }
    // A card the file names twice is chosen and counted once; the later payments go with the ones
    // no card matched, so the history still lists them.
    if (e.consolidated) {
      // The emplace call refuses an id that is already there, which is how a repeated card is
      // noticed without a separate search.
      if (!FConsolidados.emplace(e.consolidated->id, i).second) FNaoEncontrado.push_back(i);
    } else if (e.card) {
      // If card 7, worth 100, comes twice with payments of 100, the selected total gets 100 and
      // the file's total 200; the second payment is listed as not found.
      if (FCartoesSelecionados.count(e.card->id)) {
        FNaoEncontrado.push_back(i);
        continue;
      }
      FTotalizador += e.card->value;
      // The index is captured by value because the loop goes on, and the press is guarded here
      // since it arrives straight from a Qt signal.
      auto* linha = new TComponenteListaCartao(
          e, [this, i] { qv::ui::guarded([this, i] { AlternaCartao(static_cast<int>(i)); }); }, nullptr);
      lista_.Adiciona(linha);
      componentes_.push_back(linha);
      // Each card with a row begins selected, so the user takes out what should not be received.
      FCartoesSelecionados[e.card->id] = i;
    } else {
      FNaoEncontrado.push_back(i);
    }
  }
  // The totals decide which case applies. An empty list gives zero and the first message; payments
  // with no selectable card give the second; anything else opens the list.
  if (FConsolidadoTotalizado == 0)
    API::Mensagem("Não existe nenhum cartão nesse arquivo!", TMensagem::TmAviso);
  else if (FTotalizador == 0)
    API::Mensagem("Não existem cartões a serem consolidados nesse arquivo!", TMensagem::TmAviso);
  else
    cartoes_->setCurrentIndex(1);
}

// Moves a card between the selected and the left-out groups and adjusts the total. With 300
// selected, a press on a card of 80 gives 220, and a second press gives 300 again.
void TForm_Consolidacao_Cartao::AlternaCartao(int entrada) {
  if (entrada < 0 || entrada >= static_cast<int>(FListaCartoes.size())) return;
  const auto i = static_cast<std::size_t>(entrada);
  const auto& e = FListaCartoes[i];
  if (!e.card) return;
  const std::int64_t id = e.card->id;
  // The erase call both tests and removes: it answers 1 if the card was selected and 0 if not. A
  // toggled card is therefore in exactly one of the two maps, which keeps it from appearing on two
  // sheets of the workbook.
  if (FCartoesSelecionados.erase(id)) {
    FNaoConsolidados[id] = i;
    FTotalizador -= e.card->value;
  } else {
    FCartoesSelecionados[id] = i;
    FNaoConsolidados.erase(id);
    FTotalizador += e.card->value;
  }
  MostraTotais();
}

void TForm_Consolidacao_Cartao::VoltaPasso(int passo) {
  if (passo == 1) {
    // Back at the start the choice is made again from the file.
    FTotalizador = Currency();
    MostraTotais();
  }
  // Steps count from 1 and pages from 0, so step 2 is page 1.
  cartoes_->setCurrentIndex(passo - 1);
}

// Changes the page and nothing else; the data of the last run stays until CarregaArquivo clears
// it.
void TForm_Consolidacao_Cartao::VoltaInicio() { cartoes_->setCurrentIndex(0); }

// Builds the receipt rows anew from the current selection, so batch numbers, plans and cost
// centres edited earlier are lost when the user goes back and comes here again.
void TForm_Consolidacao_Cartao::CarregaRecebimento() {
  recebimento_.clear();
  taxaPercentual_.clear();
  lblTotalBruto_->setText(QStringLiteral("Total bruto: R$0,00"));
  // Reached when every card was taken out; the exception leaves the user on the second page.
  if (FCartoesSelecionados.empty()) throw qv::core::AppError("Nenhum cartão foi selecionado");
  Currency bruto, liquido;
  for (const auto& [id, i] : FCartoesSelecionados) {
    // The card can be read without a test further on, because both places that add to the
    // selection make sure the entry has one.
    const auto& e = FListaCartoes[i];
    const TPayment p = e.payment.value_or(TPayment{});
    receber::LinhaRecebivel l;
    l.codigo = id;
    l.numeroDocumento = e.card->document;
    // An unreadable payment date throws here, before the grid is filled or the page changed.
    l.data = DataDoTexto(p.paymentDate);
    l.valorCartao = e.card->value;
    // The row's taxa is the fee as an amount; the rate goes to taxaPercentual_ instead.
    l.taxa = p.discountValue;
    l.recebido = p.paymentValue;
    l.planoConta = e.card->accountPlanId;
    l.centroCusto = e.card->costCenterId;
    // Gross adds the receivable's value and net adds what the operator pays: a card of 100 paid
    // with 97 adds 100 to one and 97 to the other.
    bruto += l.valorCartao;
    liquido += l.recebido;
    recebimento_.push_back(std::move(l));
    // Grows together with recebimento_, so the same index gives a row and its rate. Both the grid
    // and the workbook rely on this.
    taxaPercentual_.push_back(p.discountRates);
  }
  lblTotalBruto_->setText(QStringLiteral("Total bruto: ") + Reais(bruto));
  lblTotalLiquido_->setText(QStringLiteral("Total líquido: ") + Reais(liquido));
  MostraRecebimento();
  cartoes_->setCurrentIndex(2);
}

// Fills the whole grid again from recebimento_, which is the data that counts; the grid is a view
// of it. While preenchendo_ is true, changes signalled by the widgets are not written back.
void TForm_Consolidacao_Cartao::MostraRecebimento() {
  preenchendo_ = true;
  grRecebimento->setRowCount(static_cast<int>(recebimento_.size()));
  for (int i = 0; i < grRecebimento->rowCount(); ++i) {
    const auto& l = recebimento_[static_cast<std::size_t>(i)];
    // The texts follow the enum's order. The three left empty belong to the batch, plan and cost
    // centre columns, which get widgets over their cells.
    const QString textos[kColunas] = {QString::fromStdString(l.numeroDocumento),
                                      QString::fromStdString(l.data.ToString()),
                                      {},
                                      {},
                                      {},
                                      Reais(l.valorCartao),
                                      QString::fromStdString(taxaPercentual_[static_cast<std::size_t>(i)].Formata(2)) +
                                          QStringLiteral(" %"),
                                      Reais(l.taxa),
                                      Reais(l.recebido)};
    // Gives each money column its amount for the colour test; the other columns hold a zero and so
    // stay in the normal colour.
    const Currency valores[kColunas] = {{}, {}, {}, {}, {}, l.valorCartao, {}, l.taxa, l.recebido};
    for (int c = 0; c < kColunas; ++c) {
      auto* item = new QTableWidgetItem(textos[c]);
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (valores[c] < 0) item->setForeground(Qt::red);
      grRecebimento->setItem(i, c, item);
    }
    auto* remessa = new QSpinBox(grRecebimento);
    remessa->setRange(0, 999999999);
    // Qt shows this text when the box is at its minimum, so a batch number of 0 looks blank. It
    // has to be a space, because an empty text would switch the feature off and show the 0.
    remessa->setSpecialValueText(QStringLiteral(" "));
    remessa->setValue(qv::text::Estreito<int>(l.remessa, "remessa"));
    // Connected after setValue, so the first value is not taken for an edit. The captured i is
    // both the grid row and the index in recebimento_, which holds only while the grid is not
    // sorted.
    connect(remessa, &QSpinBox::valueChanged, this, [this, i](int v) { EditaRemessa(i, v); });
    grRecebimento->setCellWidget(i, kRemessa, remessa);
    // Makes the combo box for one cell: the visible text comes from the data set, the code travels
    // as item data, and edita names the method that stores a new choice.
    auto lista = [&](qv::data::DataSet& cds, std::int64_t atual, bool comCodigo, auto edita) {
      auto* cb = new QComboBox(grRecebimento);
      cb->addItem(QString(), QVariant::fromValue<qlonglong>(0));
      // The data set's cursor is shared by all rows, so it is taken back to the start each time. A
      // set that is not active leaves the list with the blank choice.
      for (cds.First(); cds.Active() && !cds.Eof(); cds.Next()) {
        QString texto = QString::fromStdString(cds.FieldByName("DESCRICAO").AsString());
        // With the code included, CODIGOPLANO 3.01 and DESCRICAO Taxas read "3.01 - Taxas".
        if (comCodigo && cds.FindField("CODIGOPLANO"))
          texto = QString::fromStdString(cds.FieldByName("CODIGOPLANO").AsString()) + QStringLiteral(" - ") + texto;
        cb->addItem(texto, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(cds.FieldByName("CODIGO").AsInteger())));
      }
      // A code the list lacks (a chart entry of another kind, from the server) is shown by its number,
      // never as an empty choice that would still be received with it.
      if (atual > 0 && cb->findData(QVariant::fromValue<qlonglong>(atual)) < 0)
        cb->addItem(QString::number(atual), QVariant::fromValue<qlonglong>(atual));
      // The findData call answers -1 when nothing matches, and max turns that into the blank
      // choice at 0.
      cb->setCurrentIndex(std::max(0, cb->findData(QVariant::fromValue<qlonglong>(atual))));
      // Connected once the current choice is set, so opening the page does not count as an edit.
      connect(cb, &QComboBox::currentIndexChanged, this, [this, i, cb, edita] {
        if (!preenchendo_) (this->*edita)(i, cb->currentData().toLongLong());
      });
      return cb;
    };
    grRecebimento->setCellWidget(i, kPlano,
                                 lista(cdsComboplanocontas, l.planoConta, true, &TForm_Consolidacao_Cartao::EditaPlano));
    grRecebimento->setCellWidget(i, kCentro,
                                 lista(cdsComboCentroCusto, l.centroCusto, false, &TForm_Consolidacao_Cartao::EditaCentro));
  }
  preenchendo_ = false;
}

// Tests preenchendo_ itself, while for the plan and the cost centre the combo box's handler does
// so before calling.
void TForm_Consolidacao_Cartao::EditaRemessa(int linha, std::int64_t remessa) {
  if (!preenchendo_ && linha >= 0 && linha < static_cast<int>(recebimento_.size()))
    recebimento_[static_cast<std::size_t>(linha)].remessa = remessa;
}

// Changes the row in memory; nothing is stored until RecebeCartoes. The blank choice arrives as 0
// and takes the plan away.
void TForm_Consolidacao_Cartao::EditaPlano(int linha, std::int64_t plano) {
  if (linha >= 0 && linha < static_cast<int>(recebimento_.size()))
    recebimento_[static_cast<std::size_t>(linha)].planoConta = plano;
}

void TForm_Consolidacao_Cartao::EditaCentro(int linha, std::int64_t centro) {
  if (linha >= 0 && linha < static_cast<int>(recebimento_.size()))
    recebimento_[static_cast<std::size_t>(linha)].centroCusto = centro;
}

void TForm_Consolidacao_Cartao::SetPlanoContaAplicar(std::int64_t codigo, const QString& codigoPlano,
                                                     const QString& nome) {
  // A code of zero or less means no plan, and both texts are emptied with it.
  planoAplicar_ = codigo > 0 ? codigo : 0;
  edtCodPlanoConta->setText(planoAplicar_ ? codigoPlano : QString());
  edtNomePlanoConta->setText(planoAplicar_ ? nome : QString());
}

// Copies the filled fields of the bar to each row and leaves the others alone. With batch 12, no
// cost centre and plan 45, every row gets batch 12 and plan 45 and keeps its own cost centre.
void TForm_Consolidacao_Cartao::AplicaEmTodos() {
  const QString remessa = edtRemessa->text().trimmed();
  bool ok = true;
  // An empty field skips the conversion, so ok stays true and no error is raised for it.
  const std::int64_t numero = remessa.isEmpty() ? 0 : remessa.toLongLong(&ok);
  if (!ok) throw qv::core::AppError("'" + remessa.toStdString() + "' não é um número inteiro válido.");
  const std::int64_t centro = lcbCentrodeCusto->currentData().toLongLong();
  for (auto& l : recebimento_) {
    // The test is on the text and not on the number, so a typed 0 is applied and clears the batch
    // in all rows; the cost centre and the plan need a code above zero.
    if (!remessa.isEmpty()) l.remessa = numero;
    if (centro > 0) l.centroCusto = centro;
    if (planoAplicar_ > 0) l.planoConta = planoAplicar_;
  }
  // The grid's widgets do not follow recebimento_ by themselves, so they are made again to show
  // the new values.
  MostraRecebimento();
}

// Empties the bar alone; what was already applied to the rows stays.
void TForm_Consolidacao_Cartao::LimpaAplicacao() {
  edtRemessa->clear();
  lcbCentrodeCusto->setCurrentIndex(0);
  // The chosen plan goes with its texts: an empty field never applies a plan the user can no
  // longer see.
  SetPlanoContaAplicar(0, {}, {});
}

// Checks all rows before storing them. If the check or the storing throws, the lines after the
// block are not reached and the user stays on the receipt page with the data still there.
void TForm_Consolidacao_Cartao::RecebeCartoes() {
  {
    qv::ui::EsperaAberta espera("Recebendo Cartões...");
    if (!receber::RecebimentoCompleto(recebimento_, true))
      throw qv::core::AppError("Dados Inválidos!", "Verifique os dados de recebimento e tente novamente");
    receber::GravaRecebimentoCartoes(recebimento_);
  }
  // The last page is shown before the question, because the cards are already received by then:
  // declining the workbook, or failing to write it, does not change that.
  cartoes_->setCurrentIndex(3);
  if (API::Mensagem("Deseja salvar uma planilha com o histórico de consolidação do arquivo?\r(Para que a exportação "
                    "ocorra corretamente, certifique-se que o excel esteja instalado na máquina.)",
                    TMensagem::TmConfirma))
    ExportaHistorico();
}

// Writes three sheets: payments with no card of their own, cards the user took out, and cards
// received. It needs the groups left by CarregaArquivo and AlternaCartao and the rows of
// recebimento_.
void TForm_Consolidacao_Cartao::ExportaHistorico() {
  const QString pasta =
      EscolhePasta ? EscolhePasta()
                   : QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta"),
                                                       QString::fromStdString(qv::os::InstallRoot::Log().string()));
  // No folder means the user cancelled, and nothing is written.
  if (pasta.isEmpty()) return;
  qv::ui::EsperaAberta espera("Gerando Excel...");
  // Windows does not allow a colon in a file name, so 14:07 becomes 14h07.
  const QString momento = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy-HH:mm")).replace(
      QLatin1Char(':'), QLatin1Char('h'));
  const std::string arquivo =
      (std::filesystem::path(pasta.toStdString()) / ("log_consolidacao_de_cartao_" + momento.toStdString() + ".xlsx"))
          .string();
  report::TableSource naoEncontrados(kCamposNaoEncontrado);
  for (const auto i : FNaoEncontrado) {
    const TPayment p = FListaCartoes[i].payment.value_or(TPayment{});
    // The entry's own date becomes a date cell when it can be read, while the payment date is
    // written as plain text on this sheet.
    naoEncontrados.Add({DataOuTexto(p.date), report::Value::Text(p.paymentDate), Numero(p.value), Numero(p.discountRates),
                        Numero(p.discountValue), Numero(p.paymentValue), report::Value::Text(p.status),
                        report::Value::Text(p.authorization), report::Value::Text(p.description),
                        Inteiro(p.numberInstallments), Inteiro(p.installments), report::Value::Text(p.brand)});
  }
  report::TableSource naoConsolidados(kCamposNaoConsolidado);
  for (const auto& [id, i] : FNaoConsolidados) {
    // Entries get into this group through AlternaCartao, which turns away those without a card, so
    // e.card is there to be read.
    const auto& e = FListaCartoes[i];
    const TPayment p = e.payment.value_or(TPayment{});
    // The fee column of this sheet has always held the rate; the amount follows as VALORTAXA.
    naoConsolidados.Add({Inteiro(id), report::Value::Text(e.card->document), DataOuTexto(p.paymentDate), {},
                         Numero(p.paymentValue), Numero(p.discountRates), Inteiro(e.card->accountPlanId),
                         Inteiro(e.card->costCenterId), Numero(e.card->value), Numero(p.discountValue)});
  }
  report::TableSource consolidados(kCamposConsolidado);
  // Walks by index and not by element because the rate is in the parallel list taxaPercentual_.
  for (std::size_t r = 0; r < recebimento_.size(); ++r) {
    const auto& l = recebimento_[r];
    consolidados.Add({Inteiro(l.codigo), report::Value::Text(l.numeroDocumento), report::Value::Date(l.data.ToIso()),
                      {}, Numero(l.valorCartao), Numero(taxaPercentual_[r]), Numero(l.taxa), Numero(l.recebido)});
  }
  // The sheets are passed as pointers to the three local sources, which have to stay alive until
  // the call returns.
  report::WriteXlsxSheets({{"Cartões não encontrados", Colunas(kCamposNaoEncontrado), &naoEncontrados},
                           {"Cartões não consolidados", Colunas(kCamposNaoConsolidado), &naoConsolidados},
                           {"Cartões consolidados", Colunas(kCamposConsolidado), &consolidados}},
      arquivo);
  // Set once the writing has returned, so after a failure it still names the last workbook that
  // was finished.
  ultimaPlanilha_ = arquivo;
  // The notice would otherwise stay up behind the message, since espera lasts until the end of the
  // method.
  qv::ui::service().closeWait();
  API::Mensagem("Arquivo gerado com sucesso!", TMensagem::TmAviso);
}

}  // namespace qv::finance

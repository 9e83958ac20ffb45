/*
 * Shows a receipt for editing and turns it into a report that is printed or saved as PDF.
 * SetRecibo loads the window from a TRecibo and keeps a copy, which stays the source of the amount
 * and the direction of payment; number, client and description are read back from the editors by
 * Dados. Monta passes that snapshot to one of two layouts: the consignment one when
 * cdsReciboConsignacao has rows, the plain one otherwise. Each layout can append a client's copy,
 * drawn by the same routine as the first. Printing and PDF both go through Monta, so an invalid
 * receipt number stops either with an exception.
 */
#include "finance/janelas/Form_EmiteRecibo.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/net/DAOConexao.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "platform/text/ChaveDeRede.h"

namespace qv::finance {

namespace {

// Shared by the window's caption and both printed layouts, so screen and paper agree. The text is
// UTF-8, hence fromUtf8 where it reaches a widget.
const char* const kRecebemos = "Recebemos de";
const char* const kPagamos = "Pagamos à";

// Without a connection object the result is empty, so a receipt still builds, with blanks in the
// company's data.
std::string CampoEmpresa(const char* nome) {
  const auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string();
}

}  // namespace

// Returns the raw bytes of the image file, or an empty string when it can't be read; the layouts
// then leave the picture out. Each report reads it once and shares it between its copies.
std::string LogoRelatorio() {
  return qv::text::LeArquivo(qv::os::InstallRoot::Imagens() / "Logo.png").value_or("");
}

namespace {

// One copy of the receipt in `b`, from its top.
void Copia(report::Band& b, const TDadosRecibo& d, double largura, const std::string& logo, const char* sufixo) {
  using report::Align;
  // The suffix keeps element names distinct between the copies of one report: "CLIENTE" in the
  // first, "CLIENTEVia" in the client's.
  const std::string s(sufixo);
  const report::Font normal{"Arial", 10};
  const report::Font negrito{"Arial", 10, true};
  const report::Font titulo{"Arial", 12, true};
  if (!logo.empty()) {
    auto& img = b.Add({});
    img.kind = report::ElementKind::Image;
    img.name = "ppImage" + s;
    img.x = 0;
    img.y = 0;
    img.w = 110;
    img.h = 60;
    img.imageData = logo;
  }
  // The company lines are centred over the full width, with the logo in the left corner. The logo
  // ends at 60 and the last line at 54, both above the rule at 64.
  b.Label("RAZAO" + s, 0, 0, largura, 20, CampoEmpresa("RAZAO"), titulo, Align::Center);
  b.Label("CNPJ" + s, 0, 22, largura, 16,
          "CNPJ: " + CampoEmpresa("CNPJ") + "    Insc. Estadual: " + CampoEmpresa("IE"), normal, Align::Center);
  b.Label("ENDERECO" + s, 0, 38, largura, 16,
          CampoEmpresa("ENDERECO") + " Nº " + CampoEmpresa("NUMERO") + ", " + CampoEmpresa("BAIRRO") + ", " +
              CampoEmpresa("CIDADE") + ", " + CampoEmpresa("UF"),
          normal, Align::Center);
  b.Line(0, 64, largura, 64);
  b.Label("NUMERO" + s, 0, 74, largura / 2, 20, "Recibo " + std::to_string(d.numero), titulo);
  b.Label("VALOR" + s, largura / 2, 74, largura / 2, 20, "Valor R$ " + d.valor.Formata(2), titulo, Align::Right);
  // Captions take the first 110 units and values start at 112; the amount in words and the
  // description use Memo with taller boxes than the one-line labels.
  b.Label("ROTULO" + s, 0, 108, 110, 18, d.recebimento ? kRecebemos : kPagamos, normal);
  b.Label("CLIENTE" + s, 112, 108, largura - 112, 18, d.cliente, negrito);
  b.Label("ROTULOQUANTIA" + s, 0, 130, 110, 18, "A quantia de", normal);
  b.Memo("VALOR_EXTENSO" + s, 112, 130, largura - 112, 36, d.valorExtenso, negrito);
  b.Label("ROTULOREFERENTE" + s, 0, 170, 110, 18, "Referente a", normal);
  b.Memo("REFERENTE" + s, 112, 170, largura - 112, 54, d.referente, normal);
  b.Label("DATA" + s, 0, 236, largura, 18, CampoEmpresa("CIDADE") + " - " + d.data, normal, Align::Right);
  b.Line(largura / 4, 300, largura * 3 / 4, 300);
  // Money received is signed by the company; money paid by whoever received it.
  b.Label("ASSINATURA" + s, largura / 4, 304, largura / 2, 18, d.recebimento ? CampoEmpresa("RAZAO") : d.cliente,
          normal, Align::Center);
}

}  // namespace

// The first copy fills a band of 340, enough for the signature, which ends at 304 + 18 = 322.
// Nothing is validated here: the data is printed as Dados gathered it.
report::Report MontaRecibo(const TDadosRecibo& d) {
  report::Report r;
  r.title = "Recibo";
  const double largura = r.ContentWidth();
  const std::string logo = LogoRelatorio();
  Copia(r.AddBand("ppRecibo", report::BandKind::Title, 340), d, largura, logo, "");
  if (d.viaCliente) {
    auto& via = r.AddBand("ppViaCliente", report::BandKind::Detail, 380);
    via.Line(0, 8, largura, 8, 0.5).dotted = true;
    via.Label("VIACLIENTE", 0, 14, largura, 18, "VIA DO CLIENTE", report::Font{"Arial", 10, true},
              report::Align::Right);
    // Copia always draws from the top of its band, so the client's copy goes into a scratch band
    // first and each element is then shifted 40 down, clear of the dotted cut line and its
    // heading. The signature moves from 304 to 344 and ends at 362, inside the band's 380.
    report::Band copia;
    Copia(copia, d, largura, logo, "Via");
    for (auto e : copia.elements) {
      e.y += 40;
      via.Add(std::move(e));
    }
  }
  return r;
}

namespace {

// A missing field reads as empty text, so a dataset without one of the optional columns prints a
// blank instead of failing.
std::string Campo(const qv::data::DataSet& ds, const char* nome) {
  const auto* f = ds.FindField(nome);
  return f ? f->AsString() : std::string();
}

// Puts the minus sign before the currency symbol: an amount of -5 gives "-R$ " followed by 5 with
// two decimals. A missing field prints as a default Currency.
std::string Dinheiro(const qv::data::DataSet& ds, const char* nome) {
  const auto* f = ds.FindField(nome);
  const auto v = f ? f->AsCurrency() : qv::data::Currency();
  return (v < qv::data::Currency() ? "-R$ " + (-v).Formata(2) : "R$ " + v.Formata(2));
}

// One copy of the consignment receipt, from the top of a band of its own per part.
void CopiaConsignacao(report::Report& r, const TDadosRecibo& d, const qv::data::DataSet& ds, const std::string& logo,
                      bool via) {
  using report::Align;
  const double largura = r.ContentWidth();
  const report::Font normal{"Arial", 9};
  const report::Font negrito{"Arial", 9, true};
  const report::Font titulo{"Arial", 12, true};
  const std::string s = via ? "Via" : "";
  // The client's copy starts 34 lower, below the cut line and heading, and its band is 30 taller.
  // The last label then ends at 34 + 66 + 104 + 16 = 220 of 230, against 186 of 200 in the first
  // copy.
  auto& cab = r.AddBand("ppCabecalho" + s, report::BandKind::Detail, via ? 230 : 200);
  double y = 0;
  if (via) {
    cab.Line(0, 8, largura, 8, 0.5).dotted = true;
    cab.Label("VIACLIENTE", 0, 14, largura, 18, "VIA DO CLIENTE", negrito, Align::Right);
    y = 34;
  }
  if (!logo.empty()) {
    auto& img = cab.Add({});
    img.kind = report::ElementKind::Image;
    img.x = 0;
    img.y = y;
    img.w = 110;
    img.h = 60;
    img.imageData = logo;
  }
  cab.Label("TITULO" + s, 0, y, largura, 20, "Recibo  " + std::to_string(d.numero), titulo, Align::Center);
  const double meio = largura / 2;
  // Draws a caption and its value in one half of the page. The value is meio - 110 wide after a
  // caption of 100, which leaves a gap of 10 before the other half.
  auto par = [&](double x, double yy, const std::string& rotulo, const std::string& valor) {
    cab.Label("", x, yy, 100, 14, rotulo, negrito);
    cab.Label("", x + 100, yy, meio - 110, 14, valor, normal);
  };
  y += 66;
  par(0, y, "Nº Consignação:", Campo(ds, "NUMEROCONSIGNACAO"));
  par(meio, y, "Empresa:", CampoEmpresa("RAZAO"));
  par(0, y + 16, "Data Emissão:", Campo(ds, "DATAEMISSAO"));
  par(meio, y + 16, "Telefone:", CampoEmpresa("TELEFONE"));
  par(0, y + 32, "Data Retorno:", Campo(ds, "DATARETORNO"));
  par(meio, y + 32, "Endereço:", CampoEmpresa("ENDERECO") + " Nº " + CampoEmpresa("NUMERO"));
  par(0, y + 48, "Status:", Campo(ds, "STATUS"));
  par(meio, y + 48, "Bairro:", CampoEmpresa("BAIRRO") + "   CEP: " + CampoEmpresa("CEP"));
  par(0, y + 64, "Vendedor:", Campo(ds, "CODEXVENDEDOR") + " - " + Campo(ds, "NOMEVENDEDOR"));
  par(meio, y + 64, "Cidade:", CampoEmpresa("CIDADE") + "   UF: " + CampoEmpresa("UF"));
  par(0, y + 80, "Destinatário:", Campo(ds, "CODEXDEST") + " - " + Campo(ds, "NOMEDEST"));
  par(meio, y + 80, "CNPJ:", CampoEmpresa("CNPJ") + "   IE: " + CampoEmpresa("IE"));
  cab.Label("", 0, y + 104, largura, 16, "Relação de Produtos", negrito);

  auto& colunas = r.AddBand("ppColunas" + s, report::BandKind::Detail, 18);
  // Left edges of the six columns. Each column runs to the next edge less a gap of 4, so
  // "Descrição" is 420 - 110 - 4 = 306 wide, and the last runs to the page's width. The rows below
  // reuse these edges and the right alignment from index 3 on, which keeps figures under their
  // headings.
  const double c[] = {0, 40, 110, 420, 500, 600};
  const char* nomes[] = {"Item", "Código", "Descrição", "Quantidade", "Valor Unitário", "Valor Total"};
  for (int i = 0; i < 6; ++i)
    colunas.Label("", c[i], 0, (i < 5 ? c[i + 1] : largura) - c[i] - 4, 16, nomes[i], negrito,
                  i >= 3 ? Align::Right : Align::Left);
  colunas.Line(0, 17, largura, 17, 0.5);
  qv::data::Currency totalProdutos;
  // Walking the rows moves the dataset's cursor, which the const reference doesn't allow, hence
  // the cast. The caller's position isn't kept: the dataset is left on its first row. Campo and
  // Dinheiro read whichever row is current.
  auto& cursor = const_cast<qv::data::DataSet&>(ds);
  int item = 0;
  for (cursor.First(); !cursor.Eof(); cursor.Next()) {
    // One band per product; the running number makes its name distinct and also stands in for an
    // empty ORDEM.
    auto& linha = r.AddBand("ppProduto" + s + std::to_string(++item), report::BandKind::Detail, 16);
    const auto* q = ds.FindField("QUANTIDADE");
    const std::string valores[] = {Campo(ds, "ORDEM").empty() ? std::to_string(item) : Campo(ds, "ORDEM"),
                                   Campo(ds, "CODEXPROD"), Campo(ds, "DESCRICAOPROD"),
                                   (q ? q->AsCurrency() : qv::data::Currency()).Formata(3), Dinheiro(ds, "VALOR"),
                                   Dinheiro(ds, "VALORTOTAL")};
    for (int i = 0; i < 6; ++i)
      linha.Label("", c[i], 0, (i < 5 ? c[i + 1] : largura) - c[i] - 4, 14, valores[i], normal,
                  i >= 3 ? Align::Right : Align::Left);
    // Summed from the rows themselves, unlike the four totals in the footer, which are read from
    // fields of the current row.
    if (const auto* f = ds.FindField("VALORTOTAL")) totalProdutos += f->AsCurrency();
  }
  // Needed before the footer, not just for the client's copy: the loop ends past the last row, and
  // the observation and totals below are read from the current one.
  cursor.First();

  // The observation pushes everything after it down by 40, so the band grows by the same 40.
  // Change the two together.
  const bool obs = !Campo(ds, "OBSERVACAO").empty();
  auto& rodape = r.AddBand("ppTotais" + s, report::BandKind::Detail, obs ? 250 : 210);
  rodape.Line(0, 2, largura, 2, 0.5);
  rodape.Label("", c[3], 6, largura - c[3], 14, "Valor Total Produtos: R$ " + totalProdutos.Formata(2), negrito,
               Align::Right);
  const std::pair<const char*, const char*> totais[] = {{"Valor Bruto:", "VALORBRUTO"},
                                                        {"Valor Desconto:", "VALORDESCONTO"},
                                                        {"Valor Outros:", "VALOROUTROS"},
                                                        {"Valor Líquido:", "VALORLIQUIDO"}};
  // Four totals of 16 each bring yt from 26 to 90, so the next block starts at 96, or at 136 after
  // an observation.
  double yt = 26;
  for (const auto& [rotulo, campo] : totais) {
    rodape.Label("", 0, yt, 110, 14, rotulo, negrito);
    rodape.Label("", 110, yt, 150, 14, Dinheiro(ds, campo), normal, Align::Right);
    yt += 16;
  }
  double yo = yt + 6;
  if (obs) {
    rodape.Label("OBSERVACAO" + s, 0, yo, 90, 14, "Observação", negrito);
    rodape.Memo("", 90, yo, largura - 90, 34, Campo(ds, "OBSERVACAO"), normal);
    yo += 40;
  }
  rodape.Label("", 0, yo, 110, 14, d.recebimento ? kRecebemos : kPagamos, negrito);
  rodape.Label("CLIENTE" + s, 110, yo, largura - 110, 14, d.cliente, normal);
  rodape.Label("", 0, yo + 16, 110, 14, "A quantia de", negrito);
  rodape.Label("VALOR_EXTENSO" + s, 110, yo + 16, largura - 110, 14, d.valorExtenso, normal);
  rodape.Label("", 0, yo + 32, 110, 14, "Referente a", negrito);
  rodape.Memo("REFERENTE" + s, 110, yo + 32, largura - 110, 28, d.referente, normal);
  rodape.Label("", 0, yo + 64, largura, 14, CampoEmpresa("CIDADE") + " - " + d.data, normal, Align::Right);
  rodape.Line(largura / 4, yo + 104, largura * 3 / 4, yo + 104);
  rodape.Label("ASSINATURA" + s, largura / 4, yo + 108, largura / 2, 14, CampoEmpresa("RAZAO"), normal,
               Align::Center);
}

}  // namespace

// Expects an open dataset with rows, which Monta checks first, and leaves its cursor on the first
// row.
report::Report MontaReciboConsignacao(const TDadosRecibo& d, const qv::data::DataSet& consignacao) {
  report::Report r;
  r.title = "Recibo";
  const std::string logo = LogoRelatorio();
  CopiaConsignacao(r, d, consignacao, logo, false);
  if (d.viaCliente) {
    // Here back() is still the first copy's totals band; the extra space must be added before the
    // next call appends more bands.
    r.bands.back().height += 10;
    CopiaConsignacao(r, d, consignacao, logo, true);
  }
  return r;
}

// Dados comes first, so a bad number throws before any layout work. The dataset is tested for
// being active before it is asked whether it is empty.
report::Report TForm_EmiteRecibo::Monta() const {
  const TDadosRecibo d = Dados();
  if (cdsReciboConsignacao.Active() && !cdsReciboConsignacao.IsEmpty())
    return MontaReciboConsignacao(d, cdsReciboConsignacao);
  return MontaRecibo(d);
}

TForm_EmiteRecibo::TForm_EmiteRecibo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_EmiteRecibo"));
  setWindowTitle(QStringLiteral("Emissão de Recibos"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* empresa = new QLabel(QString::fromStdString(CampoEmpresa("RAZAO")), this);
  empresa->setObjectName(QStringLiteral("lblEmpresa"));
  QFont f = empresa->font();
  f.setBold(true);
  empresa->setFont(f);
  layout->addWidget(empresa);
  // A company's data it has: a CNPJ or a state registration it lacks leaves no caption without its value.
  std::string documentos;
  // The separator goes in only when something precedes it: with no CNPJ, the line starts directly
  // at "Inscrição Estadual: ".
  for (const auto& [legenda, campo] : {std::pair{"CNPJ: ", "CNPJ"}, std::pair{"Inscrição Estadual: ", "IE"}})
    if (const std::string v = CampoEmpresa(campo); !v.empty()) documentos += (documentos.empty() ? "" : "    ") + (legenda + v);
  layout->addWidget(new QLabel(QString::fromStdString(documentos), this));
  auto* titulo = new QLabel(QStringLiteral("RECIBO"), this);
  titulo->setFont(f);
  layout->addWidget(titulo);

  auto* form = new QFormLayout;
  Edit1_ = new QLineEdit(this);
  Edit1_->setObjectName(QStringLiteral("Edit1"));
  cxCurrencyEdit1_ = new QLineEdit(this);
  cxCurrencyEdit1_->setObjectName(QStringLiteral("cxCurrencyEdit1"));
  // Read-only because the printed amount comes from the stored receipt, not from this text; typing
  // here would not change the paper.
  cxCurrencyEdit1_->setReadOnly(true);
  cxCurrencyEdit1_->setAlignment(Qt::AlignRight);
  auto* linha = new QHBoxLayout;
  linha->addWidget(Edit1_);
  linha->addWidget(new QLabel(QStringLiteral("R$"), this));
  linha->addWidget(cxCurrencyEdit1_);
  form->addRow(QStringLiteral("Número"), linha);
  Label6_ = new QLabel(QString::fromUtf8(kRecebemos), this);
  Label6_->setObjectName(QStringLiteral("Label6"));
  Edit4_ = new QLineEdit(this);
  Edit4_->setObjectName(QStringLiteral("Edit4"));
  form->addRow(Label6_, Edit4_);
  Edit2_ = new QLineEdit(this);
  Edit2_->setObjectName(QStringLiteral("Edit2"));
  Edit2_->setReadOnly(true);
  form->addRow(QStringLiteral("A quantia de"), Edit2_);
  cxMemo1_ = new QPlainTextEdit(this);
  cxMemo1_->setObjectName(QStringLiteral("cxMemo1"));
  cxMemo1_->setMaximumHeight(90);
  form->addRow(QStringLiteral("Referente a"), cxMemo1_);
  layout->addLayout(form);

  Label17_ = new QLabel(this);
  Label17_->setObjectName(QStringLiteral("Label17"));
  Label17_->setAlignment(Qt::AlignRight);
  // Joins only the parts that exist: city and state give "city - UF, ", one alone gives just
  // itself and the comma, neither leaves the date by itself. This label is for the screen; the
  // receipt prints its own date as dd/MM/yyyy.
  std::string lugar = CampoEmpresa("CIDADE");
  if (const std::string uf = CampoEmpresa("UF"); !uf.empty()) lugar += (lugar.empty() ? "" : " - ") + uf;
  Label17_->setText(QString::fromStdString(lugar.empty() ? std::string() : lugar + ", ") +
                    QLocale(QLocale::Portuguese, QLocale::Brazil)
                        .toString(QDate::currentDate(), QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy")));
  layout->addWidget(Label17_);
  auto* rodape = new QHBoxLayout;
  chkViaCliente_ = new QCheckBox(QStringLiteral("Imprimir Via do Cliente"), this);
  chkViaCliente_->setObjectName(QStringLiteral("chkViaCliente"));
  cxButton2_ = new QPushButton(QStringLiteral("&Imprimir"), this);
  cxButton2_->setObjectName(QStringLiteral("cxButton2"));
  rodape->addWidget(chkViaCliente_);
  rodape->addStretch();
  rodape->addWidget(cxButton2_);
  layout->addLayout(rodape);
  // Qt doesn't support exceptions leaving a slot, so they are caught here and handed to the
  // application's handler. A rejected receipt number arrives this way.
  connect(cxButton2_, &QPushButton::clicked, this, [this] {
    try {
      cxButton2Click();
    } catch (...) {
      qv::core::gui::API::ApplicationEvents1Exception(std::current_exception());
    }
  });
  resize(640, 420);
}

// The stored receipt and the amount's text must both be set before AtualizaValorExtenso, which
// clears the words if either is missing.
void TForm_EmiteRecibo::SetRecibo(const TRecibo& recibo) {
  recibo_ = recibo;
  Label6_->setText(QString::fromUtf8(recibo.Recebimento ? kRecebemos : kPagamos));
  Edit4_->setText(QString::fromStdString(recibo.NomeCliente));
  cxCurrencyEdit1_->setText(QString::fromStdString(recibo.Valor.Formata(2)));
  AtualizaValorExtenso();
  cxMemo1_->setPlainText(QString::fromStdString(recibo.Descricao));
  // A number the caller took from a record's key is none of the paper's: the user types the receipt's.
  Edit1_->setText(recibo.Numero > 0 && !qv::text::ChaveDeRede(recibo.Numero) ? QString::number(recibo.Numero)
                                                                              : QString());
  Edit4_->setFocus();
}

// The words come from the stored amount, not from parsing the formatted text, so formatting can't
// alter them. Upper-casing is done on the QString, which handles accented letters that a byte-wise
// conversion of UTF-8 would not.
void TForm_EmiteRecibo::AtualizaValorExtenso() {
  if (cxCurrencyEdit1_->text().isEmpty() || !recibo_) {
    Edit2_->clear();
    return;
  }
  Edit2_->setText(QString::fromStdString(qv::core::API::ValorRealExtenso(recibo_->Valor)).toUpper());
}

void TForm_EmiteRecibo::cxCurrencyEdit1Exit() { AtualizaValorExtenso(); }

// Takes the snapshot that both layouts print. Before any SetRecibo it falls back to a default
// amount and to money received, matching the caption the constructor sets.
TDadosRecibo TForm_EmiteRecibo::Dados() const {
  TDadosRecibo d;
  const std::string numero = Edit1_->text().trimmed().toStdString();
  const auto n = qv::core::API::VarToIntDef(qv::core::Variant(numero), -1);
  // Spaces around the number are trimmed, so " 12 " passes, while "12a", "-3" and an empty field
  // are refused. The n < 0 test catches the -1 that VarToIntDef is given as its fallback.
  if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos || n < 0)
    throw qv::core::AppError("Número do recibo inválido: \"" + numero + "\"", "Informe somente números.");
  d.numero = n;
  d.valor = recibo_ ? recibo_->Valor : qv::data::Currency();
  d.cliente = Edit4_->text().toStdString();
  d.valorExtenso = Edit2_->text().toStdString();
  d.referente = cxMemo1_->toPlainText().toStdString();
  d.recebimento = !recibo_ || recibo_->Recebimento;
  d.viaCliente = chkViaCliente_->isChecked();
  d.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
  return d;
}

// The renderer gets a pointer to the local report, which lives until the call returns. An invalid
// number throws out of here to the caller, before RenderPdf is reached.
void TForm_EmiteRecibo::SalvaPdf(const std::string& arquivo) const {
  const report::Report r = Monta();
  report::RenderPdf({&r}, arquivo);
}

// Builds the report afresh on each call, so edits made since the last printing are included; the
// result is whatever the print call returns.
bool TForm_EmiteRecibo::Imprime(const report::PrintOptions& opcoes) const {
  const report::Report r = Monta();
  return report::Print({&r}, opcoes);
}

// Asks for the print dialog; other callers of Imprime choose through their own options.
void TForm_EmiteRecibo::cxButton2Click() {
  report::PrintOptions opcoes;
  opcoes.showDialog = true;
  opcoes.jobTitle = "Recibo";
  Imprime(opcoes);
}

}  // namespace qv::finance

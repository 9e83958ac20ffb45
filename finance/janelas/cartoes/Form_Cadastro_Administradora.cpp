/*
 * Searches, inserts and edits the card brands a company accepts, with their fees, instalments, TEF
 * brand and default accounts. The constructor builds the search filters, the lookup lists and the
 * sheet, whose editors are bound to the fields of cdsDados. Changing the card type, the
 * integration or the brand then hides or shows editors and narrows the TEF list. Those reactions
 * must stay quiet while a record is merely shown or receives its defaults, which the dataset state
 * and ajustando_ take care of. Before a record is stored, the number of instalments is brought
 * into line with the instalment mark.
 */
#include "finance/janelas/cartoes/Form_Cadastro_Administradora.h"

#include <filesystem>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/text/Inteiro.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;

namespace {

// Builds a two-column lookup list in memory. The type of CODIGO has to suit the field the combo is
// bound to: with inteiro, "1" is stored as the number 1 for TIPOINTEGRACAO; without it, "01" stays
// text and keeps its leading zero.
void ListaFixa(qv::data::DataSet& cds, bool inteiro, std::initializer_list<std::pair<const char*, const char*>> itens) {
  cds.AddFieldDef("CODIGO", inteiro ? qv::core::ftInteger : qv::core::ftString, inteiro ? 0 : 2);
  cds.AddFieldDef("DESCRICAO", qv::core::ftString, 40);
  cds.CreateDataSet();
  for (const auto& [codigo, descricao] : itens) {
    cds.Append();
    cds.FieldByName("CODIGO").SetValue(inteiro ? Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "CODIGO"))
                                               : Variant(codigo));
    cds.FieldByName("DESCRICAO").SetValue(Variant(descricao));
    cds.Post();
  }
}

// A field that the dataset does not have is passed over without an error.
void PoeAdm(qv::data::DataSet& cds, const char* campo, const Variant& v) {
  if (auto* f = cds.FindField(campo)) f->SetValue(v);
}

// Inserting counts as editing; a closed dataset does not. The change handlers ask this because a
// combo's index also moves when another record is shown, and that must not alter data.
bool EditandoAdm(const qv::data::DataSet& cds) {
  return cds.Active() && cds.State() != qv::data::DataSetState::dsBrowse;
}

}  // namespace

// The order matters: the lists are filled before the combos that look them up are made, and the
// signals are connected last, so building the sheet runs none of the handlers.
TForm_Cadastro_Administradora::TForm_Cadastro_Administradora(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Administradora"));
  setWindowTitle(QStringLiteral("Cadastro de Bandeiras do Cartões"));
  // The window deletes itself when closed, so it has to be created with new and not touched after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TAdministradora";
  SetExibePesquisa(true);
  resize(1024, 640);

  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  cdsPesquisa.AddFieldDef("NOMEFORNECEDOR", qv::core::ftString, 80);
  cdsPesquisa.CreateDataSet();
  // CODIGO is the internal key and stays hidden; the number users know and search by is
  // CODIGOEXTERNO, shown as "Código".
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsPesquisa.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  cdsPesquisa.FieldByName("NOMEFORNECEDOR").DisplayLabel = "Administradora";

  // Search: by code or description, and by status.
  if (FiltroRapido()) FiltroRapido()->parentWidget()->hide();
  auto* filtro = new QHBoxLayout;
  cmbFiltroGeral_ = new QComboBox;
  cmbFiltroGeral_->setObjectName(QStringLiteral("cmbFiltroGeral"));
  // The handler below and AntesDePesquisar go by position, so a new or moved entry means changing
  // both.
  cmbFiltroGeral_->addItems({QStringLiteral("Sem Filtro"), QStringLiteral("Código"), QStringLiteral("Descrição")});
  edtbtnGeral_ = new QLineEdit;
  edtbtnGeral_->setObjectName(QStringLiteral("edtbtnGeral"));
  edtbtnGeral_->setEnabled(false);
  qv::core::gui::Maiusculas(edtbtnGeral_);
  // Position 0 searches without text and locks the box. Moving to any entry but the description
  // empties it, so "VISA" typed for a description is not left behind when the code is chosen.
  connect(cmbFiltroGeral_, &QComboBox::currentIndexChanged, this, [this](int i) {
    edtbtnGeral_->setEnabled(i != 0);
    if (i != 2) edtbtnGeral_->clear();
  });
  cmbFiltroStatus_ = new QComboBox;
  cmbFiltroStatus_->setObjectName(QStringLiteral("cmbFiltroStatus"));
  cmbFiltroStatus_->addItems({QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Todos")});
  filtro->addWidget(new QLabel(QStringLiteral("Filtro")));
  filtro->addWidget(cmbFiltroGeral_);
  filtro->addWidget(edtbtnGeral_, 1);
  filtro->addWidget(new QLabel(QStringLiteral("Status")));
  filtro->addWidget(cmbFiltroStatus_);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) caixa->addLayout(filtro);

  // The lists.
  ComboGrid("TConta", cdsContas_, Variant(), "");
  CarregaBandeiras();
  // The letters are compared in the code: "C" shows the instalment mark and "D" takes it off.
  ListaFixa(cdsTiposCartao_, false, {{"C", "Crédito"}, {"D", "Débito"}});
  ListaFixa(cdsTiposRecebimento_, false, {{"C", "Corrido"}, {"S", "Semanal"}, {"P", "Programado"}});
  // Code 1, TEF, is the one AjustaPainel and the integration handler test for to show the TEF
  // brand.
  ListaFixa(cdsIntegracoes_, true, {{"0", "Nenhuma"}, {"1", "TEF"}, {"2", "POS"}});
  // The first dataset keeps all the rows of the file and the second only those on offer.
  // FiltraBandeiraTEF copies from one to the other by field name, so both need the same columns.
  for (auto* cds : {&cdsBandeiraTEFTodas_, &cdsBandeiraTEF}) {
    cds->AddFieldDef("CODIGO", qv::core::ftInteger, 0);
    cds->AddFieldDef("TIPO", qv::core::ftString, 1);
    cds->AddFieldDef("CODIGOBANDEIRA", qv::core::ftString, 10);
    cds->AddFieldDef("NOME", qv::core::ftString, 60);
    cds->AddFieldDef("TIPOBANDEIRA", qv::core::ftString, 2);
    cds->CreateDataSet();
  }
  // The TEF brands come with the auxiliary tables; without the file no TEF brand is offered.
  const auto arquivo = qv::os::InstallRoot::Auxiliares() / "BANDEIRATEF.XML";
  // With an error code, exists answers false where it would otherwise throw, for instance on a
  // path it cannot reach, and the window still opens.
  std::error_code erro;
  if (std::filesystem::exists(arquivo, erro)) {
    try {
      qv::data::DataSet lido;
      lido.LoadFromFile(arquivo);
      for (lido.First(); !lido.Eof(); lido.Next()) {
        cdsBandeiraTEFTodas_.Append();
        // A column missing from the file leaves the field empty and the row is still taken.
        for (const char* campo : {"CODIGO", "TIPO", "CODIGOBANDEIRA", "NOME", "TIPOBANDEIRA"})
          if (const auto* f = lido.FindField(campo)) cdsBandeiraTEFTodas_.FieldByName(campo).SetValue(f->Value());
        cdsBandeiraTEFTodas_.Post();
      }
    } catch (const std::exception&) {
      // A file that fails halfway may already have added rows; they are dropped, so the list is
      // either complete or empty.
      cdsBandeiraTEFTodas_.EmptyDataSet();
    }
  }

  // The sheet.
  auto* form = new QFormLayout(PaginaDados());
  // A length of 0 sets no limit. The object name matters beyond styling: other code finds editors
  // through findChild.
  auto editor = [this](const char* nome, const char* campo, int tamanho = 0) {
    auto* e = new qv::core::gui::DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    e->SetDataBinding(&cdsDados, campo);
    return e;
  };
  auto numero = [this](const char* nome, const char* campo) {
    auto* e = new qv::core::gui::DbNumberEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataBinding(&cdsDados, campo);
    return e;
  };
  // The combo keeps the address of the list, so the list must be a member that lives as long as
  // the window. CODIGO is the key in each of them; only the column shown varies.
  auto lista = [this](const char* nome, const char* campo, qv::data::DataSet& cds, const char* texto = "DESCRICAO") {
    auto* c = new qv::core::gui::DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cds, "CODIGO", texto);
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };
  auto marca = [this](const char* nome, const char* texto, const char* campo) {
    auto* c = new qv::core::gui::DbCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };
  auto codigoNome = [&](QLineEdit* codigo, QWidget* nome, QWidget* botao) {
    auto* h = new QHBoxLayout;
    codigo->setMaximumWidth(120);
    h->addWidget(botao);
    h->addWidget(codigo);
    h->addWidget(nome, 1);
    return h;
  };
  auto* codigo = editor("edtCodAdministradora", "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  auto* descricao = editor("edtNomeAdministradora", "DESCRICAO", 60);
  qv::core::gui::Maiusculas(descricao);
  form->addRow(QStringLiteral("Descrição"), descricao);
  edtFornecedor_ = editor("edtbtnFornecedorAdm", "CODEXFORNECEDOR");
  // Digits only, but an empty text is allowed too, since clearing the code is how
  // SelecionaFornecedor is told to remove the supplier.
  edtFornecedor_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtFornecedor_));
  auto* nomeFornecedor = editor("edtNomeFornecedorAdm", "NOMEFORNECEDOR");
  nomeFornecedor->setReadOnly(true);
  auto* botaoFornecedor = new QToolButton;
  botaoFornecedor->setText(QStringLiteral("..."));
  form->addRow(QStringLiteral("Administradora de Cartão"), codigoNome(edtFornecedor_, nomeFornecedor, botaoFornecedor));
  qv::core::gui::AoInformarCodigo(edtFornecedor_, [this] { SelecionaFornecedor(edtFornecedor_->text()); });
  // The picker applies the same two filters as a typed code. Closing it without a choice keeps the
  // current supplier, unlike the cost centre picker further down, which clears its fields.
  connect(botaoFornecedor, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
      pessoa->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
      pessoa->SetFiltro("TIPOPESSOA", qv::core::tcIgual, Variant("J"));
      if (auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa))) {
        PoeAdm(cdsDados, "CODFORNECEDOR", escolhida->GetCampo("CODIGO"));
        PoeAdm(cdsDados, "CODEXFORNECEDOR", escolhida->GetCampo("CODIGOEXTERNO"));
        PoeAdm(cdsDados, "NOMEFORNECEDOR", escolhida->GetCampo("NOME"));
      }
    });
  });
  form->addRow(QStringLiteral("Conta"), lista("cmbConta", "CONTA", cdsContas_));
  auto* valores = new QHBoxLayout;
  valores->addWidget(numero("edtValorComissao", "VALORCOMISSAO"));
  valores->addWidget(new QLabel(QStringLiteral("Dias")));
  valores->addWidget(numero("edtDiasPagamento", "DIASPAGAMENTO"));
  form->addRow(QStringLiteral("Comissão %"), valores);
  auto* cartao = lista("grCartao", "TIPOCARTAO", cdsTiposCartao_);
  auto* parcelas = new QHBoxLayout;
  auto* parcelado = marca("cbParcelamento", "Parcelamento", "PARCELADO");
  cbParcelamento_ = parcelado;
  lblParcelas_ = new QLabel(QStringLiteral("Máx de Parcelas"));
  auto* quantidade = numero("edtQuantidadeParcela", "QTDPARCELA");
  edtQuantidadeParcela_ = quantidade;
  parcelas->addWidget(cartao, 1);
  parcelas->addWidget(parcelado);
  parcelas->addWidget(lblParcelas_);
  parcelas->addWidget(quantidade);
  form->addRow(QStringLiteral("Cartão"), parcelas);
  form->addRow(QStringLiteral("Tipo de Recebimento"), lista("rgTipoRecebimento", "TIPORECEBIMENTO", cdsTiposRecebimento_));
  form->addRow(QString(), marca("cbAdministradoraAtivo", "Ativo", "ATIVO"));
  auto* integracao = lista("cxDBRadioGroup3", "TIPOINTEGRACAO", cdsIntegracoes_);
  form->addRow(QStringLiteral("Tipo Integração"), integracao);
  auto* bandeira = lista("cxDBLookupComboBox1", "BANDEIRA", cdsBandeiras_);
  form->addRow(QStringLiteral("Bandeira"), bandeira);
  // Bound to the narrowed list, and showing NOME because this list has no DESCRICAO column.
  auto* tef = lista("cbBandeiraTEF", "BANDEIRATEF", cdsBandeiraTEF, "NOME");
  cbBandeiraTEF_ = tef;
  lblBandeiraTEF_ = new QLabel(QStringLiteral("Bandeira TEF"));
  form->addRow(lblBandeiraTEF_, tef);
  // Code and name are read-only, so the chart entry changes only through the picker, which sets
  // the key and both texts together.
  auto* codPlano = editor("cxDBTextEdit1", "CODEXTPLANOCONTAS");
  codPlano->setReadOnly(true);
  auto* nomePlano = editor("cxDBTextEdit2", "DESCRICAOPLANOCONTAS");
  nomePlano->setReadOnly(true);
  auto* botaoPlano = new QToolButton;
  botaoPlano->setObjectName(QStringLiteral("btnPesquisaPlanoContas"));
  botaoPlano->setText(QStringLiteral("..."));
  form->addRow(QStringLiteral("Plano de Contas (Padrão)"), codigoNome(codPlano, nomePlano, botaoPlano));
  connect(botaoPlano, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // A result without a positive code clears all three fields, so no text is left showing for a
      // key that is gone.
      TForm_Pesquisa_PlanoConta::ShowForm("E", [this](const TPesquisaPlanoContas& r) {
        const bool escolheu = r.CodigoPlanoConta > 0;
        PoeAdm(cdsDados, "CODPLANOCONTA", escolheu ? Variant(r.CodigoPlanoConta) : Variant());
        PoeAdm(cdsDados, "CODEXTPLANOCONTAS", escolheu ? Variant(r.DsCodigoPlanoConta) : Variant());
        PoeAdm(cdsDados, "DESCRICAOPLANOCONTAS", escolheu ? Variant(r.DescricaoPlanoConta) : Variant());
      });
    });
  });
  auto* codCentro = editor("cxDBButtonEdit2", "CODEXTCENTROCUSTO");
  codCentro->setReadOnly(true);
  auto* nomeCentro = editor("cxDBTextEdit3", "DESCRICAOCENTROCUSTO");
  nomeCentro->setReadOnly(true);
  auto* botaoCentro = new QToolButton;
  botaoCentro->setText(QStringLiteral("..."));
  form->addRow(QStringLiteral("Centro de Custo (Padrão)"), codigoNome(codCentro, nomeCentro, botaoCentro));
  connect(botaoCentro, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // No choice returns null, and that empties the key, the code and the description together;
      // this is the way to remove the default cost centre.
      auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TCentroCusto"));
      PoeAdm(cdsDados, "CODCENTROCUSTO", escolhido ? escolhido->GetCampo("CODIGO") : Variant());
      PoeAdm(cdsDados, "CODEXTCENTROCUSTO", escolhido ? escolhido->GetCampo("CODIGOEXTERNO") : Variant());
      PoeAdm(cdsDados, "DESCRICAOCENTROCUSTO", escolhido ? escolhido->GetCampo("DESCRICAO") : Variant());
    });
  });

  // Qt does not support exceptions leaving a slot, so the handlers run inside guarded. The combos
  // signal every change of index, whoever caused it, and their handlers filter that themselves;
  // the check box uses clicked, which a change made by code does not emit.
  connect(cartao, &QComboBox::currentIndexChanged, this,
          [this] { qv::ui::guarded([this] { grCartaoPropertiesEditValueChanged(); }); });
  connect(parcelado, &QCheckBox::clicked, this, [this] { qv::ui::guarded([this] { cbParcelamentoClick(); }); });
  connect(integracao, &QComboBox::currentIndexChanged, this,
          [this] { qv::ui::guarded([this] { cxDBRadioGroup3PropertiesEditValueChanged(); }); });
  connect(bandeira, &QComboBox::currentIndexChanged, this, [this] {
    // This connection calls the filter directly, so it makes the test that the other combo
    // handlers make on entry.
    if (!ajustando_ && EditandoAdm(cdsDados)) qv::ui::guarded([this] { FiltraBandeiraTEF(); });
  });
}

// Child widgets are destroyed by the QWidget base, after the datasets of this class are gone. The
// editors are detached here, while the datasets they point to still exist.
TForm_Cadastro_Administradora::~TForm_Cadastro_Administradora() { qv::core::gui::DesligaEditores(this); }

// Two-digit text codes, compared as text with TIPOBANDEIRA of the TEF rows: "01" matches "01" but
// not "1".
void TForm_Cadastro_Administradora::CarregaBandeiras() {
  ListaFixa(cdsBandeiras_, false,
            {{"01", "Visa"}, {"02", "Mastercard"}, {"03", "American Express"}, {"04", "Sorocred"},
             {"05", "Diners Club"}, {"06", "Elo"}, {"07", "Hipercard"}, {"08", "Aura"}, {"09", "Cabal"},
             {"99", "Outros"}});
}

// Turns the filter row into conditions on ObjetoPesquisa. Missing or unusable input throws, which
// stops the search before it runs; the focus is moved first, because nothing after the throw is
// executed.
bool TForm_Cadastro_Administradora::AntesDePesquisar() {
  const QString valor = edtbtnGeral_->text().trimmed();
  switch (cmbFiltroGeral_->currentIndex()) {
    case 1: {
      bool ok = false;
      // The conversion fails for an empty text, for letters and for a number too large for 64
      // bits, and all of them get the same message.
      const qlonglong codigo = valor.toLongLong(&ok);
      if (!ok) {
        edtbtnGeral_->setFocus();
        throw AppError("Atenção", "Informe o código para a pesquisa!");
      }
      ObjetoPesquisa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(codigo)));
      break;
    }
    case 2:
      if (valor.isEmpty()) {
        edtbtnGeral_->setFocus();
        throw AppError("Atenção", "Informe a descrição para a pesquisa!");
      }
      ObjetoPesquisa->SetFiltro("DESCRICAO", qv::core::tcLike, Variant(valor.toStdString()));
      break;
    default:
      break;
  }
  if (const int i = cmbFiltroStatus_->currentIndex(); i < 2)
    ObjetoPesquisa->SetFiltro("ATIVO", qv::core::tcIgual, Variant(i == 0 ? "S" : "N"));
  return true;
}

void TForm_Cadastro_Administradora::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // The new record already counts as being edited, so the state test alone would let the handlers
  // run on each default. The flag holds them back until all five are set.
  ajustando_ = true;
  PoeAdm(cdsDados, "ATIVO", Variant("S"));
  PoeAdm(cdsDados, "QTDPARCELA", Variant(std::int64_t{1}));
  PoeAdm(cdsDados, "TIPOCARTAO", Variant("C"));
  PoeAdm(cdsDados, "PARCELADO", Variant("N"));
  PoeAdm(cdsDados, "TIPOINTEGRACAO", Variant(std::int64_t{0}));
  ajustando_ = false;
}

bool TForm_Cadastro_Administradora::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  AjustaPainel();
  return r;
}

// Sets what is visible from the values of the record and writes no field, so opening a record does
// not change it. The instalment mark comes first because AtualizaParcelamento looks at whether it
// is hidden. An empty integration reads as 0, not TEF.
void TForm_Cadastro_Administradora::AjustaPainel() {
  const bool credito = cdsDados.FieldByName("TIPOCARTAO").AsString() == "C";
  cbParcelamento_->setVisible(credito);
  AtualizaParcelamento();
  const bool tef = cdsDados.FieldByName("TIPOINTEGRACAO").Value().TryInt64().value_or(0) == 1;
  cbBandeiraTEF_->setVisible(tef);
  lblBandeiraTEF_->setVisible(tef);
}

// isHidden looks at the widget's own flag, so the answer holds even while the window or its page
// is not on screen, where isVisible would be false.
bool TForm_Cadastro_Administradora::ParcelasVisiveis() const { return !edtQuantidadeParcela_->isHidden(); }
bool TForm_Cadastro_Administradora::BandeiraTEFVisivel() const { return !cbBandeiraTEF_->isHidden(); }

// The maximum is shown only for a record with PARCELADO "S" whose check box is itself on show; for
// a debit card it stays hidden whatever the field holds. A closed dataset simply hides it.
void TForm_Cadastro_Administradora::AtualizaParcelamento() {
  const bool parcelado = cdsDados.Active() && cdsDados.FindField("PARCELADO") &&
                         cdsDados.FieldByName("PARCELADO").AsString() == "S" && !cbParcelamento_->isHidden();
  edtQuantidadeParcela_->setVisible(parcelado);
  lblParcelas_->setVisible(parcelado);
}

void TForm_Cadastro_Administradora::grCartaoPropertiesEditValueChanged() {
  if (ajustando_ || !EditandoAdm(cdsDados)) return;
  // The mark is taken off before the visibility is worked out. Going from "C" with instalments to
  // "D" sets PARCELADO to "N", then hides the check box and the maximum.
  if (cdsDados.FieldByName("TIPOCARTAO").AsString() == "D") PoeAdm(cdsDados, "PARCELADO", Variant("N"));
  cbParcelamento_->setVisible(cdsDados.FieldByName("TIPOCARTAO").AsString() == "C");
  AtualizaParcelamento();
  // TEF brands are listed by card type, so the one chosen for credit may not exist for debit.
  FiltraBandeiraTEF();
}

// Reads the field and not the check box, so it relies on the bound editor having stored the new
// state by the time the click arrives. The focus moves only to an editor that is showing.
void TForm_Cadastro_Administradora::cbParcelamentoClick() {
  AtualizaParcelamento();
  if (ParcelasVisiveis()) edtQuantidadeParcela_->setFocus();
}

void TForm_Cadastro_Administradora::cxDBRadioGroup3PropertiesEditValueChanged() {
  if (ajustando_ || !EditandoAdm(cdsDados)) return;
  const bool tef = cdsDados.FieldByName("TIPOINTEGRACAO").Value().TryInt64().value_or(0) == 1;
  cbBandeiraTEF_->setVisible(tef);
  lblBandeiraTEF_->setVisible(tef);
  // Choosing TEF narrows the list at once and may pick the brand; choosing anything else empties
  // the field, as its combo is now hidden.
  if (tef) FiltraBandeiraTEF();
  else PoeAdm(cdsDados, "BANDEIRATEF", Variant());
}

// Narrows the TEF brands to the card type and brand of the record, then settles the field: a
// choice no longer in the list is cleared, and a single candidate is taken. With credit, "01" and
// one matching row, the CODIGO of that row is stored without asking.
void TForm_Cadastro_Administradora::FiltraBandeiraTEF() {
  const std::string tipo = cdsDados.FieldByName("TIPOCARTAO").AsString();
  const std::string bandeira = cdsDados.FieldByName("BANDEIRA").AsString();
  // Rebuilds the offered list from the full one, with or without the two conditions, so it can run
  // again with a different answer.
  auto copia = [&](bool filtra) {
    cdsBandeiraTEF.EmptyDataSet();
    for (cdsBandeiraTEFTodas_.First(); !cdsBandeiraTEFTodas_.Eof(); cdsBandeiraTEFTodas_.Next()) {
      if (filtra && (cdsBandeiraTEFTodas_.FieldByName("TIPO").AsString() != tipo ||
                     cdsBandeiraTEFTodas_.FieldByName("TIPOBANDEIRA").AsString() != bandeira))
        continue;
      cdsBandeiraTEF.Append();
      for (int i = 0; i < cdsBandeiraTEF.FieldCount(); ++i) {
        const auto nome = cdsBandeiraTEF.Fields(i).FieldName();
        cdsBandeiraTEF.FieldByName(nome).SetValue(cdsBandeiraTEFTodas_.FieldByName(nome).Value());
      }
      cdsBandeiraTEF.Post();
    }
  };
  copia(true);
  const auto atual = cdsDados.FieldByName("BANDEIRATEF").Value();
  // Tested against the narrowed list. After the fallback below, the full list would also accept a
  // brand of another card type.
  if (!atual.IsEmptyOrNull() && !cdsBandeiraTEF.Locate("CODIGO", {atual})) PoeAdm(cdsDados, "BANDEIRATEF", Variant());
  if (cdsDados.FieldByName("BANDEIRATEF").Value().IsEmptyOrNull() && cdsBandeiraTEF.RecordCount() == 1) {
    cdsBandeiraTEF.First();
    PoeAdm(cdsDados, "BANDEIRATEF", cdsBandeiraTEF.FieldByName("CODIGO").Value());
  }
  // When nothing matches, the user may choose from all the brands. This comes after the automatic
  // choice, so a full list of one row is offered but not taken.
  if (cdsBandeiraTEF.IsEmpty()) copia(false);
  // The rows changed behind the combo's back, so it has to load them again.
  if (auto* c = findChild<qv::core::gui::DbLookupCombo*>(QStringLiteral("cbBandeiraTEF"))) c->RecarregaLista();
}

void TForm_Cadastro_Administradora::SelecionaFornecedor(const QString& codigo) {
  const QString texto = codigo.trimmed();
  // An empty code removes the supplier: the key, the code and the name go together.
  if (texto.isEmpty()) {
    for (const char* campo : {"CODFORNECEDOR", "CODEXFORNECEDOR", "NOMEFORNECEDOR"}) PoeAdm(cdsDados, campo, Variant());
    return;
  }
  // Zero is not looked up; the focus returns to the code and the fields stay as they are.
  if (texto == QStringLiteral("0")) {
    edtFornecedor_->setFocus();
    return;
  }
  qv::core::TClasseBase pessoa("TPessoa");
  pessoa.SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
  pessoa.SetFiltro("TIPOPESSOA", qv::core::tcIgual, Variant("J"));
  // The user types the external code, while the record is linked through CODIGO, read from the
  // person found.
  pessoa.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(texto.toLongLong())));
  if (!pessoa.Read()) {
    edtFornecedor_->setFocus();
    PoeAdm(cdsDados, "NOMEFORNECEDOR", Variant());
    throw AppError("Atenção", "Fornecedor não encontrado");
  }
  PoeAdm(cdsDados, "CODFORNECEDOR", pessoa.GetCampo("CODIGO"));
  PoeAdm(cdsDados, "CODEXFORNECEDOR", pessoa.GetCampo("CODIGOEXTERNO"));
  PoeAdm(cdsDados, "NOMEFORNECEDOR", pessoa.GetCampo("NOME"));
  // Found by the object name given in the constructor; under another name the focus would just not
  // move.
  if (auto* conta = findChild<QWidget*>(QStringLiteral("cmbConta"))) conta->setFocus();
}

// Without instalments, or with the maximum left empty, a card is paid in one.
void TForm_Cadastro_Administradora::AjustaParcelas() {
  // Only a card marked "S" with a positive maximum is left alone: "S" with 6 keeps 6, "N" with 6
  // becomes 1, and "S" with an empty maximum or 0 becomes 1.
  if (cdsDados.FieldByName("PARCELADO").AsString() == "S" &&
      cdsDados.FieldByName("QTDPARCELA").Value().TryInt64().value_or(0) > 0)
    return;
  // Reached only when the number has to change, so a record already in order is not opened for
  // editing again.
  cdsDados.Edit();
  PoeAdm(cdsDados, "QTDPARCELA", Variant(std::int64_t{1}));
  cdsDados.Post();
}

// The number of instalments is settled first, so that the inherited insert already finds the
// corrected value in cdsDados.
void TForm_Cadastro_Administradora::Incluir() {
  AjustaParcelas();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

// Same order as in Incluir: correcting after the inherited call would leave the change in memory
// only.
void TForm_Cadastro_Administradora::Gravar() {
  AjustaParcelas();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

}  // namespace qv::finance

/*
 * Shows and saves the logged company's loyalty rules, kept in one TFidelidade row. The first show
 * runs Editar, which reads the row, decides between inserting and changing, and has Mostra fill
 * the editors. Salvar goes the other way: SalvarFidelizacao lets Copia move the editors into an
 * object and writes it inside EmLote. The dialog closes with accept only when that succeeds. An
 * empty number is kept apart from zero in both directions.
 */
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelizacao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EnterComoTab.h"
#include "integrations/fidelidade/Fidelidade.h"
#include "integrations/fidelidade/janelas/UtilJanelasFidelidade.h"
#include "platform/ui/UiService.h"

namespace qv::fidelidade {

namespace {

using qv::data::Variant;


QCheckBox* Marca(QWidget* pai, const char* nome, const char* texto) {
  auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
  c->setObjectName(nome);
  return c;
}


// A row of the grid: caption, editor (with what follows it) and the hint.
void Linha(QGridLayout* g, int linha, const char* legenda, QWidget* editor, const char* sufixo, const char* dica) {
  auto* pai = editor->parentWidget();
  g->addWidget(new QLabel(QString::fromUtf8(legenda), pai), linha, 0);
  auto* h = new QHBoxLayout;
  h->addWidget(editor);
  if (sufixo) h->addWidget(new QLabel(QString::fromUtf8(sufixo), pai));
  h->addStretch(1);
  g->addLayout(h, linha, 1);
  if (dica) g->addWidget(Dica(pai, dica), linha, 2);
}

// Anything but an empty value or a capital "S" reads as not ticked. A company with no row yet
// therefore opens with the flags ticked.
bool Sim(const qv::core::TClasseBase& o, const char* campo) {
  const std::string v = o.GetCampo(campo).AsString();
  return v.empty() || v == "S";  // an empty flag reads as ticked
}

// Joins the messages with a line break between them and none at either end; no messages give an
// empty string.
std::string Lista(const std::vector<std::string>& erros) {
  std::string r;
  for (const auto& e : erros) r += (r.empty() ? "" : "\n") + e;
  return r;
}

}  // namespace

TForm_Cadastro_Fidelizacao::TForm_Cadastro_Fidelizacao(QWidget* dono) : QDialog(dono) {
  // Registers the class before Editar or SalvarFidelizacao creates an object of it.
  TFidelidade::Registra();
  setObjectName("Form_Cadastro_Fidelizacao");
  setWindowTitle(QString::fromUtf8("Cadastro de Fidelidade"));
  resize(760, 480);
  auto* raiz = new QVBoxLayout(this);

  auto* acoes = new QGroupBox(QString::fromUtf8("Ações"), this);
  acoes->setObjectName("tabAcoes");
  auto* barra = new QHBoxLayout(acoes);
  auto* salvar = new QPushButton(QString::fromUtf8("Salvar"), acoes);
  salvar->setObjectName("btnSalvar");
  auto* cancelar = new QPushButton(QString::fromUtf8("Cancelar"), acoes);
  cancelar->setObjectName("btnCancelar");
  for (auto* b : {salvar, cancelar}) {
    // Push buttons in a QDialog are auto-default, so Enter in an editor could press Salvar. That
    // is turned off, as Enter is given the role of Tab at the end of this constructor.
    b->setAutoDefault(false);
    barra->addWidget(b);
  }
  barra->addStretch(1);
  raiz->addWidget(acoes);

  auto* abas = new QTabWidget(this);
  auto* dados = new QWidget(abas);
  dados->setObjectName("tsDados");
  abas->addTab(dados, QString::fromUtf8("Dados"));
  raiz->addWidget(abas, 1);
  auto* colunas = new QHBoxLayout(dados);

  auto* pontos = new QGroupBox(QString::fromUtf8("Por Pontos"), dados);
  {
    auto* g = new QGridLayout(pontos);
    chkAtivoPorPontos_ = Marca(pontos, "chkAtivoPorPontos", "Ativo Por Pontos");
    g->addWidget(chkAtivoPorPontos_, 0, 0, 1, 2);
    edtValorPontuacao_ = EditorNumero(pontos, "edtValorParaPontuacao", false, 2);
    Linha(g, 1, "Valor para Pontuação", edtValorPontuacao_, "X 1",
          "É o valor necessário para ganhar 1 ponto. Ex: a cada R$ 10,00 em compra o cliente ou indicador ganhará um "
          "ponto.");
    chkGeraPontosCliente_ = Marca(pontos, "chkGeraPontosCliente", "Gera Pontos Cliente");
    g->addWidget(chkGeraPontosCliente_, 2, 0, 1, 2);
    chkGeraPontosIndicador_ = Marca(pontos, "chkGeraPontosIndicador", "Gera Pontos Indicador");
    g->addWidget(chkGeraPontosIndicador_, 3, 0, 1, 2);
    edtDiasVencimentoPontuacao_ = EditorNumero(pontos, "edtDiasVencimentoPontuacao", true);
    Linha(g, 4, "Dias Vencimento Pontuação", edtDiasVencimentoPontuacao_, nullptr,
          "Dias de vencimento para a validade da pontuação, deixar zerado caso seja ilimitado o prazo.");
    g->setRowStretch(5, 1);
  }
  auto* proxima = new QGroupBox(QString::fromUtf8("Por Próxima Compra"), dados);
  {
    auto* g = new QGridLayout(proxima);
    chkAtivoPorProximaCompra_ = Marca(proxima, "chkAtivoPorProximaCompra", "Ativo Por Próxima Compra");
    g->addWidget(chkAtivoPorProximaCompra_, 0, 0, 1, 2);
    edtPercDesconto_ = EditorNumero(proxima, "edtPercDescProximaCompra", false, 2);
    Linha(g, 1, "Perc. Desc. Próxima Compra", edtPercDesconto_, "%",
          "Percentual de desconto que o cliente irá adquirir na próxima compra.");
    edtValorMinimoCompra_ = EditorNumero(proxima, "edtValorMinimoCompra", false, 2);
    Linha(g, 2, "Valor Mínimo da Compra", edtValorMinimoCompra_, nullptr,
          "Valor mínimo da compra para ganhar o percentual de desconto na próxima compra.");
    edtDiasVencimentoDesconto_ = EditorNumero(proxima, "edtDiasVencimentoDesconto", true);
    Linha(g, 3, "Dias Vencimento Desconto", edtDiasVencimentoDesconto_, nullptr,
          "Dias de vencimento para a validade do desconto, deixar zerado caso seja ilimitado o prazo.");
    edtValorMinimoProximaCompra_ = EditorNumero(proxima, "edtValorMinimoProximaCompra", false, 2);
    Linha(g, 4, "Valor Mínimo da Próxima Compra", edtValorMinimoProximaCompra_, nullptr,
          "Valor mínimo da próxima compra para poder utilizar o desconto.");
    g->setRowStretch(5, 1);
  }
  colunas->addWidget(pontos, 1);
  colunas->addWidget(proxima, 1);

  connect(chkAtivoPorPontos_, &QCheckBox::toggled, this, [this] { AtivoPorPontosMudou(); });
  connect(salvar, &QPushButton::clicked, this, [this] {
    // A failed save keeps the dialog open.
    if (SalvarFidelizacao()) accept();
  });
  connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
  qv::core::gui::EnterComoTab(this);
}

// Defined in this file, where TFidelidade is a complete type, as destroying an object held by a
// smart pointer needs.
TForm_Cadastro_Fidelizacao::~TForm_Cadastro_Fidelizacao() = default;

// The row is read on the first show only, so showing the dialog again does not overwrite what was
// typed.
void TForm_Cadastro_Fidelizacao::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (aberta_) return;
  aberta_ = true;
  Guarda([this] { Editar(); });
}

// Reads the row and settles whether saving will insert or change.
void TForm_Cadastro_Fidelizacao::Editar() {
  qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
  auto f = std::make_unique<TFidelidade>();
  // The company's row, found by its company (the read adds the filter).
  f->Read();
  // Handed over only after the read. If Read throws, vFidelizacao stays empty and
  // SalvarFidelizacao refuses to save.
  vFidelizacao = std::move(f);
  // A row that exists has a positive CODIGO. With 7 the dialog changes that row; with an empty
  // CODIGO the value falls to 0 and the dialog inserts.
  Alterando = vFidelizacao->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
  Incluindo = !Alterando;
  Mostra();
  edtValorPontuacao_->setFocus();
}

void TForm_Cadastro_Fidelizacao::Mostra() {
  const auto& f = *vFidelizacao;
  chkAtivoPorPontos_->setChecked(Sim(f, "ATIVOPORPONTUACAO"));
  chkGeraPontosCliente_->setChecked(Sim(f, "GERAPONTOSCLIENTES"));
  chkGeraPontosIndicador_->setChecked(Sim(f, "GERAPONTOSINDICADOR"));
  chkAtivoPorProximaCompra_->setChecked(Sim(f, "ATIVOPORPROXIMACOMPRA"));
  // Days as whole numbers, amounts and the rate with their two decimals.
  const auto numero = [&](QLineEdit* e, const char* campo, bool dias = false) {
    // A field without a value gives a blank editor and not 0. Copia turns the blank back into
    // NULL, so opening and saving does not make up a zero.
    const Variant v = f.GetCampo(campo);
    e->setText(v.IsEmptyOrNull() ? QString() : dias ? NumeroEditor(v.AsDouble()) : NumeroEditor(v.AsDouble(), 2));
  };
  numero(edtValorPontuacao_, "VALORPARAPONTUACAO");
  numero(edtDiasVencimentoPontuacao_, "DIASVENCIMENTOPONTUACAO", true);
  numero(edtPercDesconto_, "PERCDESCPROXIMACOMPRA");
  numero(edtValorMinimoCompra_, "VALORMINIMOCOMPRA");
  numero(edtDiasVencimentoDesconto_, "DIASVENCIMENTODESCONTO", true);
  numero(edtValorMinimoProximaCompra_, "VALORMINIMOPROXIMACOMPRA");
  // Needed although the box has a toggled handler: a check box starts unticked, so a stored "N"
  // changes nothing, emits no signal and would leave the points fields open.
  AtivoPorPontosMudou();
}

// Closes or opens the fields that depend on points being active. Their contents are kept, so
// ticking the box again brings back the same values. The next-purchase group does not depend on
// this box.
void TForm_Cadastro_Fidelizacao::AtivoPorPontosMudou() {
  const bool ativo = chkAtivoPorPontos_->isChecked();
  for (auto* e : {edtValorPontuacao_, edtDiasVencimentoPontuacao_}) e->setReadOnly(!ativo);
  for (auto* c : {chkGeraPontosCliente_, chkGeraPontosIndicador_}) c->setEnabled(ativo);
}

// Counterpart of Mostra. It writes the complete set of rules, including fields closed by
// AtivoPorPontosMudou, so one call is enough for a fresh object as well as for the row read.
void TForm_Cadastro_Fidelizacao::Copia(TFidelidade& destino) const {
  const auto flag = [](const QCheckBox* c) { return Variant(c->isChecked() ? "S" : "N"); };
  const auto numero = [](const QLineEdit* e, bool inteiro) {
    const auto v = LeNumeroEditor(e);
    if (!v) return Variant::Null();
    // Days are stored as an integer, with any fraction cut off; amounts and the percentage stay
    // floating point.
    return inteiro ? Variant(static_cast<std::int64_t>(*v)) : Variant(*v);
  };
  destino.SetCampo("ATIVOPORPONTUACAO", flag(chkAtivoPorPontos_));
  destino.SetCampo("GERAPONTOSCLIENTES", flag(chkGeraPontosCliente_));
  destino.SetCampo("GERAPONTOSINDICADOR", flag(chkGeraPontosIndicador_));
  destino.SetCampo("ATIVOPORPROXIMACOMPRA", flag(chkAtivoPorProximaCompra_));
  destino.SetCampo("VALORPARAPONTUACAO", numero(edtValorPontuacao_, false));
  destino.SetCampo("DIASVENCIMENTOPONTUACAO", numero(edtDiasVencimentoPontuacao_, true));
  destino.SetCampo("PERCDESCPROXIMACOMPRA", numero(edtPercDesconto_, false));
  destino.SetCampo("VALORMINIMOCOMPRA", numero(edtValorMinimoCompra_, false));
  destino.SetCampo("DIASVENCIMENTODESCONTO", numero(edtDiasVencimentoDesconto_, true));
  destino.SetCampo("VALORMINIMOPROXIMACOMPRA", numero(edtValorMinimoProximaCompra_, false));
}

// Returns true only after the batch has ended without an exception. Without a row read by Editar
// it returns false at once.
bool TForm_Cadastro_Fidelizacao::SalvarFidelizacao() {
  if (!vFidelizacao) return false;
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    qv::core::EmLote("TFidelidade", [&] {
      if (Incluindo) {
        // A separate object for each attempt: if the insert fails, the next try starts without the
        // errors and state of this one, and vFidelizacao is untouched.
        TFidelidade nova;
        Copia(nova);
        nova.Insere();
        // Insere may report problems through Erro() instead of throwing. Raising them inside the
        // lambda makes EmLote see the failure and brings the text to the catch below; without this
        // the method would return true.
        if (!nova.Erro().empty()) qv::core::API::raiseException("Erro ao Incluir", Lista(nova.Erro()));
      } else {
        // Writes straight into the object that was read, which carries the row's CODIGO. After a
        // failure the next attempt overwrites the same fields from the editors.
        Copia(*vFidelizacao);
        vFidelizacao->Valida();
        vFidelizacao->Atualiza();
        // Tested after both calls, so messages left by Valida or by Atualiza end in the same
        // exception.
        if (!vFidelizacao->Erro().empty())
          qv::core::API::raiseException("Erro ao Alterar", Lista(vFidelizacao->Erro()));
      }
    }, "Erro ao realizar a operação");
    return true;
  } catch (const std::exception& e) {
    // The rules typed stay on screen: the user may correct them and save again.
    qv::core::gui::API::Mensagem(e.what(), qv::core::TMensagem::TmErro);
    return false;
  }
}

}  // namespace qv::fidelidade

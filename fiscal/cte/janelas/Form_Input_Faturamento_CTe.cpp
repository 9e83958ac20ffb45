#include "fiscal/cte/janelas/Form_Input_Faturamento_CTe.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Lote.h"
#include "core/data/ClasseDeCima.h"
#include "fiscal/cte/registro/PapeisCTe.h"
#include "core/net/Sessao.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "platform/data/Currency.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::cte {

using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {
qv::data::Date DataDoEditor(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }
template <class E>
QWidget* SoLeituraDe(const char* nome, qv::data::DataSet& ds, const char* campo) {
  auto* e = qv::core::gui::EditorLigado<E>(nome, ds, campo);
  qv::core::gui::SoLeitura(e, QStringLiteral("Vem do CT-e."));
  return e;
}
QPushButton* BotaoEm(QWidget* pai, QHBoxLayout* linha, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  linha->addWidget(b);
  return b;
}
}  // namespace

TForm_Input_Faturamento_CTe::TForm_Input_Faturamento_CTe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Faturamento_CTe"));
  setWindowTitle(QStringLiteral("Faturamento de CT-e"));
  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  qv::core::gui::DefineGrade(cdsCte, {{"CODIGO", ftInteger}, {"NUMERO", ftInteger}, {"NOMEDESTINATARIO", ftString, 60},
                                      {"CODDESTINATARIO", ftInteger}, {"VALORTOTAL", ftCurrency}});
  qv::core::gui::DefineGrade(cdsParcelas, {{"NOMECLIENTE", ftString, 60, "Cliente"},
                                           {"VENCIMENTO", ftDate, 0, "Vencimento"},
                                           {"PARCELA", ftInteger, 0, "Parcela"},
                                           {"NUMPARCELAS", ftInteger, 0, "Nº Total Parc."},
                                           {"VALOR", ftCurrency, 0, "Valor"},
                                           {"CODDOCUMENTO", ftInteger, 0, "", false},
                                           {"CODCLIENTE", ftInteger, 0, "", false},
                                           {"NUMEROTITULO", ftString, 20, "", false},
                                           {"DESCRICAO", ftString, 60, "", false},
                                           {"STATUS", ftString, 1, "", false},
                                           {"DATATITULO", ftDate, 0, "", false},
                                           {"TIPODOCUMENTO", ftString, 1, "", false}});
  auto* v = new QVBoxLayout(this);
  auto* acoes = new QHBoxLayout;
  auto* salvar = BotaoEm(this, acoes, "btnSalvar", "&Salvar");
  auto* fechar = BotaoEm(this, acoes, "btnCancelar", "&Cancelar");
  acoes->addStretch(1);
  v->addLayout(acoes);
  painel_ = new QWidget(this);
  auto* f = new QFormLayout(painel_);
  dtTitulo_ = API::EditorData("edtDataTitulo");
  dtVencimento_ = API::EditorData("edtVencimento");
  spParcelas_ = new QSpinBox;
  spParcelas_->setObjectName(QStringLiteral("edtQuantParcelas"));
  spParcelas_->setRange(1, 999);
  spIntervalo_ = new QSpinBox;
  spIntervalo_->setObjectName(QStringLiteral("edtIntervalo"));
  spIntervalo_->setRange(0, 999);
  spIntervalo_->setValue(30);
  // Whom the titles bill and how much, read while the terms are typed.
  f->addRow(QStringLiteral("Cliente"), SoLeituraDe<qv::core::gui::DbEdit>("edtCliente", cdsCte, "NOMEDESTINATARIO"));
  f->addRow(QStringLiteral("Valor"), SoLeituraDe<qv::core::gui::DbNumberEdit>("edtValor", cdsCte, "VALORTOTAL"));
  f->addRow(QStringLiteral("Data Título"), dtTitulo_);
  f->addRow(QStringLiteral("Vencimento"), dtVencimento_);
  f->addRow(QStringLiteral("Quant Parcelas"), spParcelas_);
  f->addRow(QStringLiteral("Intervalo Parcelas"), spIntervalo_);
  v->addWidget(painel_);
  auto* operacoes = new QHBoxLayout;
  auto* incluir = BotaoEm(this, operacoes, "btnIncluirParcela", "Incluir Parcela(s)");
  auto* remover = BotaoEm(this, operacoes, "btnRemoverTodas", "Remover Todas");
  auto* gravar = BotaoEm(this, operacoes, "btnGravarParcela", "Gravar");
  auto* cancelar = BotaoEm(this, operacoes, "btnCancelarParcela", "Cancelar");
  operacoes->addStretch(1);
  v->addLayout(operacoes);
  v->addWidget(qv::core::gui::GradeLeitura("grParcelas", cdsParcelas, modelo_,
                                           {"NOMECLIENTE", "VENCIMENTO", "PARCELA", "NUMPARCELAS", "VALOR"}),
               1);
  HabilitaLancamentoParcela(false);
  // Wide enough for the grid's five columns, the value last among them.
  resize(640, 420);
  auto liga = [this](QPushButton* b, std::function<void()> acao) {
    connect(b, &QPushButton::clicked, this, [acao] { qv::ui::guarded(acao); });
  };
  liga(incluir, [this] { IncluirParcela(); });
  liga(gravar, [this] { GravaParcela(); });
  liga(cancelar, [this] { CancelarParcela(); });
  liga(remover, [this] { RemoveTodasParcelas(); });
  liga(salvar, [this] { SalvarTitulosReceber(); });
  liga(fechar, [this] { reject(); });
}

TForm_Input_Faturamento_CTe::~TForm_Input_Faturamento_CTe() { qv::core::gui::DesligaEditores(this); }

void TForm_Input_Faturamento_CTe::CarregaCTe(std::int64_t codigo) {
  TCte cte;
  if (!cte.Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado");
  // A reversal writes off only the open titles: what the received ones brought in is not billed again.
  const auto titulos = qv::core::TClasseDeCima<PapelTituloReceber>::Cria();
  titulos->SetFiltro("CODDOCUMENTO", qv::core::tcIgual, Variant(codigo));
  titulos->SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant("C"));
  Currency recebido;
  for (const auto& t : titulos->BDToList()) {
    const auto motivo = t->GetCampo("MOTIVOBAIXA");
    if (t->GetCampo("STATUS").AsString() == "A" || (!motivo.IsEmptyOrNull() && motivo.AsString() == "Estorno de CT-e"))
      continue;
    const auto v = t->GetCampo("VALORRECEBIDO");
    recebido += v.IsEmptyOrNull() ? Currency::FromDouble(t->GetCampo("VALOR").TryDouble().value_or(0))
                                  : Currency::FromDouble(v.TryDouble().value_or(0));
  }
  const Currency total = Currency::FromDouble(cte.GetCampo("VALORTOTAL").TryDouble().value_or(0));
  cdsCte.EmptyDataSet();
  cdsCte.AppendRecords({{cte.GetCampo("CODIGO"), cte.GetCampo("NUMERO"), cte.GetCampo("NOMEDESTINATARIO"),
                         cte.GetCampo("CODDESTINATARIO"), Variant(total > recebido ? total - recebido : Currency())}});
  cdsCte.First();
}

void TForm_Input_Faturamento_CTe::HabilitaLancamentoParcela(bool lancando) {
  lancando_ = lancando;
  painel_->setVisible(lancando);
  for (const char* n : {"btnGravarParcela", "btnCancelarParcela"})
    findChild<QWidget*>(QString::fromLatin1(n))->setVisible(lancando);
  for (const char* n : {"btnIncluirParcela", "btnRemoverTodas"})
    findChild<QWidget*>(QString::fromLatin1(n))->setVisible(!lancando);
  findChild<QWidget*>(QStringLiteral("grParcelas"))->setEnabled(!lancando);
}

void TForm_Input_Faturamento_CTe::IncluirParcela() {
  if (!cdsParcelas.IsEmpty()) {
    API::Mensagem("Já existe parcela(s) lançada(s), remova todos para incluir novamente!", TmAdvertencia);
    return;
  }
  dtTitulo_->setDate(QDate::currentDate());
  dtVencimento_->setDate(QDate::currentDate());
  spParcelas_->setValue(1);
  spIntervalo_->setValue(30);
  HabilitaLancamentoParcela(true);
  dtTitulo_->setFocus();
}

bool TForm_Input_Faturamento_CTe::GravaParcela() {
  const auto numero = cdsCte.FieldByName("NUMERO").AsString();
  const auto parcelas =
      GeraParcelasCTe(cdsCte.FieldByName("VALORTOTAL").AsCurrency().Raw(), spParcelas_->value(), spIntervalo_->value(),
                      DataDoEditor(dtVencimento_->date()), "CTe" + numero, "REFERENTE AO CTE Nº " + numero);
  for (const auto& p : parcelas)
    cdsParcelas.AppendRecords({{cdsCte.FieldByName("NOMEDESTINATARIO").Value(), Variant(p.vencimento),
                                Variant(p.parcela), Variant(static_cast<int>(parcelas.size())),
                                Variant(Currency::FromRaw(p.valorRaw)), cdsCte.FieldByName("CODIGO").Value(),
                                cdsCte.FieldByName("CODDESTINATARIO").Value(), Variant(p.numeroTitulo),
                                Variant(p.descricao), Variant("A"), Variant(DataDoEditor(dtTitulo_->date())), Variant("C")}});
  HabilitaLancamentoParcela(false);
  return true;
}

void TForm_Input_Faturamento_CTe::CancelarParcela() { HabilitaLancamentoParcela(false); }

void TForm_Input_Faturamento_CTe::RemoveTodasParcelas() {
  if (API::Mensagem("Deseja realmente remover todos os dados?", TmConfirma)) cdsParcelas.EmptyDataSet();
}

void TForm_Input_Faturamento_CTe::SalvarTitulosReceber() {
  if (lancando_) HabilitaLancamentoParcela(false);
  {
    qv::ui::EsperaAberta espera("Gerando Dados Financeiros");
    try {
      qv::core::EmLote(
          "TCTe",
          [&] {
            for (cdsParcelas.First(); !cdsParcelas.Eof(); cdsParcelas.Next()) {
              auto titulo = qv::core::TClasseDeCima<PapelTituloReceber>::Cria();
              titulo->ClientDatasetToObjeto(cdsParcelas);
              titulo->SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
              titulo->Insere();
            }
          },
          qv::core::AppError("Erro ao realizar a operação"));
    } catch (const std::exception& e) {
      throw qv::core::AppError("Erro ao gravar", e.what());
    }
  }
  {
    qv::ui::EsperaAberta espera("Atualizando Cte, aguarde...");
    TCte cte;
    if (!cte.Read(cdsCte.FieldByName("CODIGO").AsString())) throw qv::core::AppError("Registro não localizado");
    cte.SetCampo("FATURADO", Variant("S"));
    cte.Atualiza();
  }
  API::Mensagem("Faturamento gerado com sucesso.", TmAviso);
  cdsParcelas.EmptyDataSet();
  cdsCte.EmptyDataSet();
  accept();
}

}  // namespace qv::cte

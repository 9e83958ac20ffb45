// The company window's page "IBS/CBS": a Simples Nacional company's regime of the IBS and the CBS by
// period (Lei Complementar 123/2006 as Lei Complementar 214/2025 changed it), which its notes from
// 4 January 2027 follow: both inside the DAS, the IBS by the regular regime and the CBS inside the DAS
// once past its sub-limit, or both by the regular regime where it chose so (a choice made for each
// half-year). A day no period covers follows the company's "Tipo Tributação". The database holds the
// periods' rules (their first and last days, the half-year of the option, no two over one day).
#include "registers/janelas/Form_Cadastro_Empresa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/sessao/ListasIbsCbs.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;

namespace empresa_ibscbs_detail {

constexpr std::pair<int, const char*> kRegimes[] = {
    {1, "IBS e CBS no DAS"},
    {2, "IBS pelo regime regular e CBS no DAS (sublimite excedido)"},
    {3, "IBS e CBS pelo regime regular (opção)"},
};

}  // namespace empresa_ibscbs_detail

using namespace empresa_ibscbs_detail;

void TForm_Cadastro_Empresa::CriaPaginaIbsCbs() {
  using namespace qv::core::gui;
  qv::core::TRegistroClasses::CriaOuGenerica("TRegimeIbsCbs")->CriaCamposCDS(cdsRegimeIbsCbs, true);
  janelas::Lista(cdsRegimesIbsCbs, {kRegimes[0], kRegimes[1], kRegimes[2]});
  paginaIbsCbs_ = new QWidget;
  paginaIbsCbs_->setObjectName(QStringLiteral("tsRegimeIbsCbs"));
  paginas_->addTab(paginaIbsCbs_, QStringLiteral("IBS/CBS"));
  auto* v = new QVBoxLayout(paginaIbsCbs_);
  auto* nota = new QLabel(QStringLiteral(
      "Regime do IBS e da CBS nas notas da empresa do Simples Nacional a partir de 04/01/2027. Num dia sem "
      "período, vale a Tipo Tributação da empresa: IBS e CBS no DAS, ou, com o sublimite excedido, IBS pelo "
      "regime regular e CBS no DAS. A opção pelo regime regular vale por semestre (início em 01/01 ou 01/07)."));
  nota->setWordWrap(true);
  v->addWidget(nota);
  auto* grade = GradeLeitura("cxGridRegimeIbsCbs", cdsRegimeIbsCbs, modeloRegimeIbsCbs_, {"INICIO", "FIM", "REGIME"});
  modeloRegimeIbsCbs_->SetTextoDoCampo("REGIME", [](const Variant& v) {
    for (const auto& [codigo, texto] : kRegimes)
      if (v.TryInt64() == codigo) return QString::fromUtf8(texto);
    return QString();
  });
  grade->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grade, 1);

  auto* editores = new QHBoxLayout;
  const auto rotulo = [](const char* texto) { return new QLabel(QString::fromUtf8(texto)); };
  auto* inicio = EditorLigado<DbDateEdit>("edtInicioRegimeIbsCbs", cdsRegimeIbsCbs, "INICIO");
  auto* fim = EditorLigado<DbDateEdit>("edtFimRegimeIbsCbs", cdsRegimeIbsCbs, "FIM");
  auto* regime = EditorLigado<DbLookupCombo>("lcbRegimeIbsCbs", cdsRegimeIbsCbs, "REGIME");
  regime->SetLookup(&cdsRegimesIbsCbs, "CODIGO", "DESCRICAO");
  editores->addWidget(rotulo("Início"));
  editores->addWidget(inicio);
  editores->addWidget(rotulo("Fim"));
  editores->addWidget(fim);
  editores->addWidget(rotulo("Regime"));
  editores->addWidget(regime, 1);
  v->addLayout(editores);
  auto* botoes = new QHBoxLayout;
  auto* incluir = new QPushButton(QStringLiteral("Incluir Período"));
  incluir->setObjectName(QStringLiteral("btnIncluirRegimeIbsCbs"));
  auto* excluir = new QPushButton(QStringLiteral("Excluir Período"));
  excluir->setObjectName(QStringLiteral("btnExcluirRegimeIbsCbs"));
  botoes->addWidget(incluir);
  botoes->addWidget(excluir);
  botoes->addStretch(1);
  v->addLayout(botoes);
  connect(incluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { IncluiRegimeIbsCbs(); }); });
  connect(excluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([&] { ExcluiRegimeIbsCbs(); }); });
  paginas_->setTabVisible(paginas_->indexOf(paginaIbsCbs_), false);
}

void TForm_Cadastro_Empresa::AtualizaPaginaIbsCbs() {
  const auto* f = cdsDados.Active() ? cdsDados.FindField("TIPOIMPOSTO") : nullptr;
  const bool simples = f && (!cdsDados.IsEmpty() || janelas::EmEdicao(cdsDados)) && qv::app::RegimeDoSimplesNacional(f->AsInteger());
  paginas_->setTabVisible(paginas_->indexOf(paginaIbsCbs_), simples || !cdsRegimeIbsCbs.IsEmpty());
}

void TForm_Cadastro_Empresa::IncluiRegimeIbsCbs() {
  if (janelas::EmEdicao(cdsRegimeIbsCbs)) cdsRegimeIbsCbs.Post();
  // After the last period that ends, the first day after its end; else the half-year that begins next.
  qv::data::Date inicio;
  for (cdsRegimeIbsCbs.First(); !cdsRegimeIbsCbs.Eof(); cdsRegimeIbsCbs.Next()) {
    const auto& fim = cdsRegimeIbsCbs.FieldByName("FIM");
    if (!fim.IsNull() && fim.AsDateTime().GetDate() >= inicio) inicio = fim.AsDateTime().GetDate().AddDias(1);
  }
  if (inicio.IsZero()) {
    const qv::data::Date hoje = qv::data::Date::Hoje();
    inicio = hoje.Mes() <= 6 ? qv::data::Date(hoje.Ano(), 7, 1) : qv::data::Date(hoje.Ano() + 1, 1, 1);
  }
  if (!janelas::EmEdicao(cdsDados)) cdsDados.Edit();
  cdsRegimeIbsCbs.Append();
  cdsRegimeIbsCbs.FieldByName("INICIO").SetValue(Variant(inicio));
  cdsRegimeIbsCbs.FieldByName("REGIME").SetValue(Variant(std::int64_t{3}));
  if (auto* e = paginaIbsCbs_->findChild<QWidget*>(QStringLiteral("edtInicioRegimeIbsCbs"))) e->setFocus();
}

void TForm_Cadastro_Empresa::ExcluiRegimeIbsCbs() {
  if (!cdsRegimeIbsCbs.Active() || (cdsRegimeIbsCbs.IsEmpty() && !janelas::EmEdicao(cdsRegimeIbsCbs))) return;
  if (!janelas::EmEdicao(cdsDados)) cdsDados.Edit();
  cdsRegimeIbsCbs.Delete();
}

}  // namespace qv::registers

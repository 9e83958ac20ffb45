#include "reports/framework/Form_Rel_Declarativo.h"

#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportStream.h"
#include "reports/Consulta.h"
#include "reports/framework/BuscaRelatorioUseCase.h"
#include "reports/framework/FiltrosRelatorio.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/Visualizador.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <memory>
#include <optional>

namespace qv::reports {

using qv::data::Variant;

TForm_Rel_Declarativo::TForm_Rel_Declarativo(const ReportDef& def, QWidget* parent)
    : TForm_Heranca_Diag(parent), def_(def) {
  setObjectName(QString::fromStdString(qv::core::gui::NomeJanela(def.cls)));
  Label1->setText(QString::fromStdString(def.heading));
  // A long heading takes two lines of the header's height.
  if (Label1->text().size() > 22) {
    QFont fonte = Label1->font();
    fonte.setPixelSize(16);
    Label1->setFont(fonte);
  }
  setWindowTitle(Label1->text());
  for (const FiltroDef& f : def.filtros) {
    TFiltroRelatorio* w = CriaFiltro(f, Corpo());
    Corpo()->layout()->addWidget(w);
    filtros_[f.nome] = w;
  }
  for (const auto& filtro : filtros_) {
    const std::string n = filtro.first;
    TFiltroRelatorio* const w = filtro.second;
    connect(w, &TFiltroRelatorio::mudou, this, [this, n, w] {
      if (!w->Def().desabilita.empty())
        if (TFiltroRelatorio* outro = Filtro(w->Def().desabilita)) outro->setEnabled(!w->Marcado());
      if (def_.ganchos.aoMudar) def_.ganchos.aoMudar(*this, n);
    });
  }
  for (const CampoDef& c : def.campos) cdsRelatorio.AddFieldDef(c.nome, c.tipo, c.tamanho);
  if (!def.campos.empty()) cdsRelatorio.CreateDataSet();
  campos_ = &def.campos;
  if (auto it = def.layouts.find("ppRelatorio"); it != def.layouts.end()) ppRelatorio = it->second();
  if (def.ganchos.aoCriar) def.ganchos.aoCriar(*this);
  LimpaFiltro();
}

TForm_Rel_Declarativo::~TForm_Rel_Declarativo() = default;

void TForm_Rel_Declarativo::LimpaFiltro() {
  for (auto& [_, w] : filtros_) w->Limpa();
}

void TForm_Rel_Declarativo::Pesquisa(const std::string& filtro, const std::string& texto, bool porBotao) {
  auto* p = dynamic_cast<TFiltroPesquisa*>(Filtro(filtro));
  if (!p) throw std::logic_error("o filtro não é uma pesquisa: " + filtro);
  p->Pesquisa(texto, porBotao);
}

bool TForm_Rel_Declarativo::Valida() {
  std::string erros;
  for (const RegraChecagem& r : def_.checagem.regras) {
    if (!r.falha(*this)) continue;
    if (!def_.checagem.coletaTodas) {
      qv::core::gui::API::Mensagem(r.mensagem, def_.checagem.tipo);
      return false;
    }
    erros += "\n" + def_.checagem.prefixo + r.mensagem;
  }
  if (erros.empty()) return true;
  const Checagem& c = def_.checagem;
  const std::string texto = c.titulo.empty() ? erros.substr(1) : c.titulo + erros;
  if (c.legenda.empty())
    qv::core::gui::API::Mensagem(texto, c.tipo);
  else
    qv::core::gui::API::CaixaMensagem(texto, c.legenda, {"OK"}, c.tipo);
  return false;
}

const VarianteDef* TForm_Rel_Declarativo::Variante() const {
  for (const VarianteDef& v : def_.variantes)
    if (!v.quando || v.quando(*this)) return &v;
  return nullptr;
}

void TForm_Rel_Declarativo::AplicaLegendas(const VarianteDef& v, report::DataReport& layout) const {
  for (const Legenda& l : v.legendas) {
    std::string texto;
    bool primeiro = true;
    for (const PecaLegenda& p : l.pecas) {
      if (p.quando && !p.quando(*this)) continue;
      texto += (primeiro ? "" : l.juncao) + p.texto(*this);
      primeiro = false;
    }
    layout.labels[l.rotulo] = texto.empty() ? " " : texto;
  }
}

void TForm_Rel_Declarativo::MostraVazio(const VarianteDef& v) {
  using qv::core::gui::API;
  switch (v.vazio.value_or(def_.vazio)) {
    case SemResultado::Advertencia: API::Mensagem("Dados Insuficientes!", qv::core::TmAdvertencia); break;
    case SemResultado::CaixaRelatorio:
      API::CaixaMensagem("Dados Insuficientes!", "Relatório", {"OK"}, qv::core::TmAdvertencia);
      break;
    case SemResultado::CaixaQuorvane:
      API::CaixaMensagem("Dados insuficientes!", "Quorvane", {"OK"}, qv::core::TmAdvertencia);
      break;
    case SemResultado::Silencioso: break;
  }
}

namespace {

bool TemOrdem(const std::string& sql) {
  std::string maiusculo = sql;
  for (char& c : maiusculo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return maiusculo.find("ORDER BY") != std::string::npos;
}

}  // namespace

namespace {

void DefineCampos(qv::data::DataSet& dados, const std::vector<CampoDef>& campos) {
  for (const CampoDef& c : campos) dados.AddFieldDef(c.nome, c.tipo, c.tamanho);
  if (!campos.empty()) dados.CreateDataSet();
}

// One statement of a variant: its filters on a new query object, then the member or the lines.
// `execucao` is the run whose further targets a member with targets fills.
void Executa(const TForm_Rel_Declarativo& d, const std::vector<Ligacao>& ligacoes, const Membro& membro,
             const std::vector<LinhaSql>& linhas, const report::DataReport& layout, qv::data::DataSet& dados,
             const MembroAlvos& membroAlvos = {}, ExecucaoRelatorio* execucao = nullptr) {
  TConsulta q;
  for (const Ligacao& l : ligacoes) {
    if (l.quando && !l.quando(d)) continue;
    const Variant valor = l.valor ? l.valor(d) : Variant();
    const Variant final = l.valorFinal ? l.valorFinal(d) : Variant();
    if (l.propriedade)
      q.SetFiltro(l.coluna, l.comparacao, valor, final);
    else if (l.comparacao == qv::core::tcIn || l.comparacao == qv::core::tcNotIn)
      q.SetFiltroViewLista(l.coluna, l.tipo, l.comparacao, qv::core::TListaIn::Verificada(valor.AsString()));
    else
      q.SetFiltroView(l.coluna, l.tipo, l.comparacao, valor, final);
  }
  if (membroAlvos && execucao) {
    membroAlvos(q, *execucao);
  } else if (membro) {
    membro(q, dados, d);
  } else if (!linhas.empty()) {
    std::string sql = MontaSql(linhas, d);
    // A grouped layout needs its rows in group order; a statement that asks none gets it.
    if (!layout.groups.empty() && !TemOrdem(sql)) {
      std::string ordem;
      for (const auto& g : layout.groups) ordem += (ordem.empty() ? " ORDER BY " : ", ") + g.field;
      sql += ordem;
    }
    q.ExecutaRelatorio(dados, sql);
  }
}

// Each calculated field written in place on every row, a field at a time (one read by a later one is
// already written on its row).
void PreencheCalculados(qv::data::DataSet& dados, const ReportDef& def) {
  for (const auto& [campo, f] : def.calculados) dados.PreencheCampo(dados.FieldByName(campo).Index(), f);
}

// Page 1 of a report shown from the first rows of its answer while the rest is still read. The rows
// come into the run's dataset a batch at a time as they arrive (the pouring after the last row puts
// the whole answer in their place), with their calculated fields and the captions, and the layout is
// tried over them as rows still arriving: once they decide page 1 (its groups' ends, what fits) it
// goes to the hub and is painted at once, "Página 1 de …" and no total of the whole report on it,
// until the whole report takes its place with the rest of the pages, the totals and the count.
class PrimeiraPagina {
 public:
  // Only a run whose rows print as its statement answers them: no client order, share or hook over
  // the rows after the read, no further statement or target, so page 1 from the first rows is the
  // page 1 of the whole report.
  static bool Cabe(const ReportDef& def, const VarianteDef& v) {
    return !v.sql.empty() && !v.membro && !v.membroAlvos && !v.consulta && v.alvos.empty() &&
           v.subconsultas.empty() && !v.semOrdem && !v.participacao && !def.ganchos.depoisConsulta &&
           HubRelatorio();
  }

  PrimeiraPagina(TForm_Rel_Declarativo& d, const ReportDef& def, const VarianteDef& v, report::DataReport layout,
                 std::string titulo)
      : d_(d), def_(def), v_(v), layout_(std::move(layout)), titulo_(std::move(titulo)) {}

  // Runs inside the transfer: nothing it does may throw out of it.
  void Chegou(const std::vector<qv::data::Variant>& linha) noexcept {
    if (fim_) return;
    try {
      if (linha.empty()) {
        // The answer starts again: the rows taken so far are not its own.
        lidas_ = 0;
        lote_.clear();
        if (tocou_) d_.cdsRelatorio.EmptyDataSet();
        return;
      }
      lote_.push_back(linha);
      // Tried at 64, 128, 256… rows: the layouts tried cost at most twice the rows page 1 needs.
      if (++lidas_ < proxima_) return;
      proxima_ *= 2;
      Tenta();
    } catch (...) {
      // The whole answer's road tells what went wrong, if anything: this one only gives up.
      fim_ = true;
    }
  }

  // The run ends without its report: what was shown from the first rows goes, and the rows taken
  // from an answer that never came whole leave the dataset empty, as a failed read leaves it.
  void Desfaz(bool lido) {
    if (!lido && tocou_ && d_.cdsRelatorio.Active()) d_.cdsRelatorio.EmptyDataSet();
    if (mostrou_)
      if (IHubRelatorio* hub = HubRelatorio()) hub->LimpaReport();
  }

 private:
  void Tenta() {
    qv::data::DataSet& ds = d_.cdsRelatorio;
    tocou_ = true;
    ds.AppendRecords(std::move(lote_));
    lote_.clear();
    PreencheCalculados(ds, def_);
    report::DataReport layout = layout_;
    d_.AplicaLegendas(v_, layout);
    TRelatorio r = TForm_Heranca_Diag::Relatorio(titulo_, std::move(layout), LinhasAteAgora(ds));
    const auto fluxo = r.Fluxo();
    fluxo->Advance();
    if (fluxo->Pages() == 0) return;
    fim_ = mostrou_ = true;
    if (IHubRelatorio* hub = HubRelatorio()) hub->PrintReport(titulo_, std::move(r));
    qv::core::gui::API::TelaEspera(false);
    // Painted now: the event loop runs again only once the answer is read. Only the layouts are
    // run, not the loop (no timer, input or read may start inside the transfer).
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    d_.window()->repaint();
  }

  TForm_Rel_Declarativo& d_;
  const ReportDef& def_;
  const VarianteDef& v_;
  const report::DataReport layout_;
  const std::string titulo_;
  std::vector<std::vector<qv::data::Variant>> lote_;
  std::size_t lidas_ = 0, proxima_ = 64;
  bool fim_ = false, mostrou_ = false, tocou_ = false;
};

}  // namespace

void TForm_Rel_Declarativo::Consultar() {
  const VarianteDef* v = Variante();
  if (!v) return;
  using qv::core::gui::API;
  API::TelaEspera(true, def_.textoEspera);
  if (def_.desabilitaConfirmar) BotaoConfirmar()->setEnabled(false);
  // However the run ends, the wait screen closes and "Confirmar" comes back.
  struct Fim {
    TForm_Rel_Declarativo* d;
    ~Fim() {
      API::TelaEspera(false);
      d->BotaoConfirmar()->setEnabled(true);
    }
  } fim{this};

  if (v->web) {
    // The web API answers the finished PDF; its "no data" it has already told the user.
    TBuscaRelatorioUseCase busca;
    MontaBusca(busca, *v->web, *this);
    if (const auto pdf = busca.Executar(v->web->caminho)) PrintReportPdf(v->titulo, QByteArray::fromStdString(*pdf));
    return;
  }
  auto it = def_.layouts.find(v->layout);
  report::DataReport layout = it != def_.layouts.end() ? it->second() : ppRelatorio;
  ExecucaoRelatorio ctx{*this, cdsRelatorio, layout, v->titulo, {}};
  // The further targets live for the run; the report keeps copies of their rows.
  std::vector<std::unique_ptr<qv::data::DataSet>> alvos;
  for (const AlvoDef& a : v->alvos) {
    ctx.alvos[a.nome] = alvos.emplace_back(std::make_unique<qv::data::DataSet>()).get();
    DefineCampos(*alvos.back(), a.campos);
  }
  // A previous run's client order must not reorder this run's answer.
  if (!cdsRelatorio.IndexFieldNames().empty()) cdsRelatorio.SetIndexFieldNames("");
  // A variant with fields of its own pours into them; the next run of another gets the dialog's back.
  if (const auto* campos = v->campos.empty() ? &def_.campos : &v->campos; campos != campos_) {
    cdsRelatorio.Close();
    cdsRelatorio.ClearFieldDefs();
    DefineCampos(cdsRelatorio, *campos);
    campos_ = campos;
  }
  std::optional<PrimeiraPagina> primeira;
  if (PrimeiraPagina::Cabe(def_, *v)) primeira.emplace(*this, def_, *v, layout, ctx.titulo);
  struct SemRelatorio {
    std::optional<PrimeiraPagina>& primeira;
    bool lido = false, entregue = false;
    ~SemRelatorio() {
      if (primeira && !entregue) primeira->Desfaz(lido);
    }
  } semRelatorio{primeira};
  if (v->consulta) {
    if (!v->consulta(ctx)) return;
  } else if (primeira) {
    qv::core::TDAOConexao::AoChegar(
        cdsRelatorio, [&p = *primeira](const std::vector<Variant>& linha) { p.Chegou(linha); },
        [&] { Executa(*this, v->ligacoes, v->membro, v->sql, layout, cdsRelatorio, v->membroAlvos, &ctx); });
  } else {
    Executa(*this, v->ligacoes, v->membro, v->sql, layout, cdsRelatorio, v->membroAlvos, &ctx);
  }
  semRelatorio.lido = true;
  if (v->semOrdem && !layout.groups.empty()) {
    std::string chaves;
    for (const auto& g : layout.groups) chaves += (chaves.empty() ? "" : ";") + g.field;
    cdsRelatorio.SetIndexFieldNames(chaves);
  }
  if (!def_.calculados.empty()) {
    // Each field written in place on every row, a field at a time (one read by a later one is
    // already written on its row); what shows the rows is told once, at the end.
    cdsRelatorio.DisableControls();
    try {
      PreencheCalculados(cdsRelatorio, def_);
    } catch (...) {
      cdsRelatorio.EnableControls();
      throw;
    }
    cdsRelatorio.EnableControls();
    cdsRelatorio.First();
  }
  if (v->participacao) AplicaParticipacao(cdsRelatorio, *v->participacao);
  if (def_.ganchos.depoisConsulta) def_.ganchos.depoisConsulta(ctx);
  // Emptiness counts after the client steps: rows they removed are not a report.
  if (cdsRelatorio.IsEmpty()) {
    API::TelaEspera(false);
    MostraVazio(*v);
    return;
  }
  // Sub-reports read only for a report that prints.
  std::vector<std::shared_ptr<const report::IRowSource>> fontes;
  for (std::size_t i = 0; i < v->subconsultas.size() && i < layout.subreports.size(); ++i) {
    const SubconsultaDef& sub = v->subconsultas[i];
    if (sub.quando && !sub.quando(*this)) {
      layout.subreports[i].visible = false;
      continue;
    }
    qv::data::DataSet dados;
    DefineCampos(dados, sub.campos);
    Executa(*this, sub.ligacoes, sub.membro, sub.sql, *layout.subreports[i].report, dados);
    if (sub.depois) {
      dados.First();
      sub.depois(ctx, dados);
    }
    fontes.push_back(LinhasDe(dados));
    layout.subreports[i].rows = fontes.back().get();
    layout.subreports[i].visible = !dados.IsEmpty();
  }
  for (std::size_t i = 0; i < v->alvos.size(); ++i) {
    const AlvoDef& a = v->alvos[i];
    if (a.subrelatorio < 0 || static_cast<std::size_t>(a.subrelatorio) >= layout.subreports.size()) continue;
    report::SubReport& s = layout.subreports[static_cast<std::size_t>(a.subrelatorio)];
    fontes.push_back(LinhasDe(*alvos[i]));
    s.rows = fontes.back().get();
    s.visible = !alvos[i]->IsEmpty() && (!a.imprime || a.imprime(*this));
  }
  cdsRelatorio.First();
  AplicaLegendas(*v, layout);
  PrintReport(ctx.titulo, std::move(layout), cdsRelatorio, std::move(fontes));
  semRelatorio.entregue = true;
}

}  // namespace qv::reports

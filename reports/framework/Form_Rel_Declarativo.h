#pragma once
// TForm_Rel_Declarativo: the report dialog built from a definition. It lays the filter controls
// of the definition into the base dialog's body under their object names, keeps their defaults
// ("Voltar" and a new dialog restore them), checks them, hands the filters to the query, and
// passes the report with its caption to the hub.
#include "reports/framework/Form_Heranca_Diag.h"
#include "reports/framework/RelatorioDeclarativo.h"

#include <QDate>

#include <map>
#include <memory>

class QCheckBox;

namespace qv::reports {

class TFiltroRelatorio;

class TForm_Rel_Declarativo : public TForm_Heranca_Diag {
 public:
  TForm_Rel_Declarativo(const ReportDef& def, QWidget* parent = nullptr);
  ~TForm_Rel_Declarativo() override;

  const ReportDef& Definicao() const { return def_; }

  void LimpaFiltro() override;
  bool Valida() override;
  void Consultar() override;
  bool ValidaAntesDaGuarda() const override { return def_.validaAntesOcupado; }

  // ---- the filter state, by the filter's name ----
  bool Marcado(const std::string& filtro) const;
  QDate DataInicio(const std::string& filtro) const;
  QDate DataFim(const std::string& filtro) const;
  qv::data::Variant Inicio(const std::string& filtro) const;
  qv::data::Variant Fim(const std::string& filtro) const;
  qint64 Chave(const std::string& filtro) const;
  std::string Codigo(const std::string& filtro) const;
  std::string Nome(const std::string& filtro) const;
  int Inteiro(const std::string& filtro) const;
  int Indice(const std::string& filtro) const;
  qv::data::Variant ValorItem(const std::string& filtro) const;
  std::string TextoFiltro(const std::string& filtro) const;
  std::vector<qv::data::Variant> Marcados(const std::string& filtro) const;

  // The look-up of a filter group: by the typed code, or by the search window.
  void Pesquisa(const std::string& filtro, const std::string& texto, bool porBotao);
  // The variant the filters choose, or nullptr.
  const VarianteDef* Variante() const;
  // Sets the run-time caption rules' result on the layout (exposed for the layout tests).
  void AplicaLegendas(const VarianteDef& v, report::DataReport& layout) const;

 private:
  TFiltroRelatorio* Filtro(const std::string& nome) const;
  void MostraVazio(const VarianteDef& v);

  const ReportDef& def_;
  std::map<std::string, TFiltroRelatorio*> filtros_;
  const std::vector<CampoDef>* campos_ = nullptr;  // the fields the rows have now
};

}  // namespace qv::reports

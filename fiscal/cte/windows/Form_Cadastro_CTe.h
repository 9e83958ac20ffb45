#pragma once
// "Emissão de CT-e": the carrier's CT-e documents of the configured environment, searched a page at
// a time by issue date, number, kind and status, each row's kind and status in words and colour.

#include <cstdint>
#include <memory>

#include <QColor>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "fiscal/cte/windows/PesquisaCTe.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace qv::core::forms {
class TBarraPagina;
}

namespace qv::cte {

class TForm_Cadastro_CTe : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_CTe(QWidget* parent = nullptr);
  ~TForm_Cadastro_CTe() override;

  bool Pesquisar() override;
  // A voided number is neither changed nor shown.
  bool AntesDeEditar() override;
  // Decided by the status read with the record: another workstation may have sent it meanwhile.
  bool ValidaStatus() override;
  bool Excluir() override;
  void ExibeAbaPesquisa(bool pExibe) override;
  // The panel's defaults: the last 15 days, every kind and status, no number.
  void IniciaFiltrosPesquisa();
  // The filters the panel asks now; raises when the number filter has no number.
  FiltroPesquisaCTe FiltroDaTela();

  // What tests look at.
  QCheckBox* FiltroData() const { return chkData_; }
  QCheckBox* FiltroNumero() const { return chkNumero_; }
  QLineEdit* Numero() const { return edNumero_; }
  QComboBox* Status() const { return cbStatus_; }
  QComboBox* Tipo() const { return cbTipo_; }
  QDateEdit* Inicio() const { return dtInicio_; }
  QDateEdit* Fim() const { return dtFim_; }
  qv::core::forms::TBarraPagina* BarraPagina() const { return barraPagina_; }
  // The text colour the grid gives the cell of `campo` in `linha`; invalid keeps the grid's.
  QColor CorDaCelula(int linha, const char* campo) const;
  // Reads the next page of the last search onto the list.
  void MaisCTe();

 private:
  void CriaDataSets();
  void MontaFiltros();
  void LegendaPesquisa(qv::data::DataSet& lista);

  QCheckBox* chkData_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QLineEdit* edNumero_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  QComboBox* cbTipo_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  std::unique_ptr<FiltroPesquisaCTe> filtroPagina_;
  int ambientePagina_ = 0;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;
};

}  // namespace qv::cte

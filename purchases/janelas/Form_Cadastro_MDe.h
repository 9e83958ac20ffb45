#pragma once
// TForm_Cadastro_MDe: "MDe - Manifesto do Destinatário Eletrônico". The NF-e the distribution
// service delivered to the company with their manifest and NF-e situations; queries the service (from
// the last NSU, then the missing NSUs; or by key), manifests a note, downloads a manifested note and
// hands its file to the inbound-invoice import. Every action uses a fresh TMDeUtils.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace qv::ui {
class RibbonGroup;
}
namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::compras {

class TForm_Cadastro_MDe : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_MDe(QWidget* parent = nullptr);
  ~TForm_Cadastro_MDe() override;

  qv::data::DataSet cdsManifestonfe;
  std::int64_t FValorCampoChaveMasterEmEdicao = 0;

  void AbasteceDadosUltimaConsulta();
  bool ValidaProximaConsultaMDe();
  void ConsultaApartirUltimoNSU();
  void ConsultaPorChave();
  void btnManifestarNFeClick();
  void btnConfirmarOperacaoClick();
  void btnCancelarOperacaoClick();
  void btnBaixarXmlClick();
  // "Visualizar Pdf": the DANFE of the row's note in the preview.
  void VisualizaPdf();
  void Pesquisar();
  void LinhaFocada();
  void ExibePesquisa(bool visivel);

  // Where a downloaded note goes to be entered (the inbound-invoice window's import); unset: the
  // window opens "Entrada de Notas" by name and imports there.
  std::function<void(const std::string& caminho)> EntradaDaNota;

  QTableView* Grid() const { return grid_; }
  QLabel* UltimaConsulta() const { return lbUltima_; }
  QLabel* ProximaConsulta() const { return lbProxima_; }
  QWidget* PainelManifesto() const { return painelManifesto_; }
  QButtonGroup* Situacao() const { return rgSituacao_; }
  QLineEdit* Motivo() const { return edMotivo_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ModoManifesto(bool ativo);
  void LarguraDasColunas(bool medir);
  std::int64_t CodigoAtual() const;

  bool mostrada_ = false;
  std::vector<int> larguras_;  // the list's columns at their texts' width, as last measured
  QTableView* grid_ = nullptr;
  QLabel* lbUltima_ = nullptr;
  QLabel* lbProxima_ = nullptr;
  QWidget* painelManifesto_ = nullptr;
  QWidget* painelPesquisa_ = nullptr;
  QButtonGroup* rgSituacao_ = nullptr;
  QLineEdit* edMotivo_ = nullptr;
  QLineEdit* edChave_ = nullptr;
  QLineEdit* edCnpj_ = nullptr;
  QLineEdit* edRazao_ = nullptr;
  QLineEdit* edEmissao_ = nullptr;
  QLineEdit* edValor_ = nullptr;
  QComboBox* cbSituacaoFiltro_ = nullptr;
  QCheckBox* cbData_ = nullptr;
  QCheckBox* cbRazao_ = nullptr;
  QCheckBox* cbMeuCnpj_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QLineEdit* edRazaoFiltro_ = nullptr;
  qv::ui::RibbonGroup* barraOperacoes_ = nullptr;
  qv::ui::RibbonGroup* barraManifesto_ = nullptr;
  QToolButton* btnManifestar_ = nullptr;
  QToolButton* btnPdf_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

}  // namespace qv::compras

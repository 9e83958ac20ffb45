#pragma once
// "Cadastro de Veículos": the vehicle register, with the vehicles linked to it ("Veiculos
// Vinculados") saved in the same batch, the state, driver, type and owner look-ups, the year checks
// and, before a new vehicle is saved, the questions about plates and RENAVAMs already registered.
// The km shown is the vehicle's last recorded reading: a fuelling, oil change, expense or tyre
// movement records it, never this window. The "Pneus" tab, enabled for a stored vehicle, fits and
// takes off its tyres; its type cannot change while tyres are fitted.

#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace qv::core::gui {
class DbCheckBox;
class DbEdit;
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::frota {

class TPainelPneus;

class TForm_Cadastro_Veiculo : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Veiculo(QWidget* parent = nullptr);
  ~TForm_Cadastro_Veiculo() override;

  void Inserindo() override;
  void Editando() override;
  void Incluir() override;
  void Gravar() override;
  void cxPageControl1Change() override;
  void AposPesquisar() override;

  // True when the data are complete; otherwise the list of what is missing was shown.
  bool ValidaDadosVeiculo();
  // True when the save must stop: vehicles of the company already use the plate (or RENAVAM) and
  // the user did not confirm.
  bool VerificaPlacaDuplicadas(const std::string& placa);
  bool VerificaRenavamDuplicadas(const std::string& renavam);
  // Leaving the year editors: false (after the warning) when the year is too far ahead.
  bool ValidaAnoFabricacao();
  bool ValidaAnoModelo();

  // Look-ups: typed (Enter) or through the button.
  void PesquisaUF(bool botao);
  void PesquisaMotorista(bool botao);
  void PesquisaTipoVeiculo(bool botao);
  void PesquisaProprietario(bool botao);
  // The linked-vehicles tab.
  void AdicionarVinculo();
  void PesquisaVinculo(bool botao);
  void GravarVinculo();
  void CancelarVinculo();
  void ExcluirVinculo();

  qv::data::DataSet cdsEstados;
  qv::data::DataSet cdsTipoRodado;
  qv::data::DataSet cdsTipoCarroceria;
  qv::data::DataSet cdsTipoProprietario;

  qv::core::gui::DbEdit* edtPlaca = nullptr;
  qv::core::gui::DbEdit* edtKm = nullptr;
  qv::core::gui::DbEdit* edtAnoFab = nullptr;
  qv::core::gui::DbEdit* edtAnoMod = nullptr;
  qv::core::gui::TButtonEdit* edtUF = nullptr;
  qv::core::gui::TButtonEdit* edtCodMotorista = nullptr;
  qv::core::gui::TButtonEdit* edtCodTipo = nullptr;
  qv::core::gui::TButtonEdit* edtCodProprietario = nullptr;
  qv::core::gui::DbCheckBox* chkProprio = nullptr;
  qv::core::gui::DbCheckBox* chkTracionado = nullptr;
  QGroupBox* grpProprietario = nullptr;
  QWidget* tsVinculados = nullptr;
  QWidget* tsPneus = nullptr;
  TPainelPneus* pnlPneus = nullptr;
  QGroupBox* grpPlacaVinculo = nullptr;
  qv::core::gui::TButtonEdit* edtPlacaVinculo = nullptr;
  QPushButton* btnAdicionar = nullptr;
  QPushButton* btnExcluir = nullptr;
  QPushButton* btnGravar = nullptr;
  QPushButton* btnCancelar = nullptr;

 private:
  bool VerificaDuplicados(const char* campo, const std::string& valor, const char* texto, const char* pergunta);
  void MostraGrupoVinculo(bool mostra);
  void MostraCodigos();
  void MascaraPlaca();
  // "Há Pneus vinculados a este veículo..." while the stored vehicle has tyres fitted.
  void RecusaTrocaDeTipo();
  void PoeCampo(const char* campo, const qv::data::Variant& valor);

  bool mudancaTipo_ = false;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloVinculados_;
};

}  // namespace qv::frota

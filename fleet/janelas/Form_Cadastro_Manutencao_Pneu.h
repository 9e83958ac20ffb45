#pragma once
// "Manutenção de Pneus": the register of tyres sent to a supplier for maintenance. The vehicle
// window opens it for insertion with the tyre it just took off; the search list, reached from the
// vehicle window's "Pneus" tab, closes an open maintenance through "Retornar" and the dialog
// "Finalização de manutenção de Pneus". Only loose, active tyres are offered.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv::core::gui {
class TButtonEdit;
}

namespace qv::frota {

class TForm_Cadastro_Manutencao_Pneu : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Manutencao_Pneu(QWidget* parent = nullptr);
  ~TForm_Cadastro_Manutencao_Pneu() override;

  void Inserindo() override;
  void Editando() override;
  void cxPageControl1Change() override;
  void AposPesquisar() override;

  void PesquisaPneu(bool botao);
  void PesquisaFornecedor(bool botao);
  void Retornar();
  void HabilitaRetornar();

  // A filter of the search panel over a record picked by its code: the check box named after the
  // property, the key (hidden) the search reads, the code typed and the name shown.
  struct FiltroCodigo {
    QCheckBox* marca = nullptr;
    QLineEdit* chave = nullptr;
    qv::core::gui::TButtonEdit* codigo = nullptr;
    QLineEdit* nome = nullptr;
  };
  // The panel's supplier or tyre, by the typed code (a message when none has it) or the look-up.
  void PesquisaFiltroFornecedor(bool botao);
  void PesquisaFiltroPneu(bool botao);

  QToolButton* btnRetornar = nullptr;
  qv::core::gui::TButtonEdit* edtCodPneu = nullptr;
  qv::core::gui::TButtonEdit* edtCodFornecedor = nullptr;
  FiltroCodigo filtroFornecedor;
  FiltroCodigo filtroPneu;
  QCheckBox* chkPeriodo = nullptr;
  QDateEdit* edtPeriodoInicio = nullptr;
  QDateEdit* edtPeriodoFim = nullptr;
  QCheckBox* chkEntregue = nullptr;
  QComboBox* cmbEntregue = nullptr;

 private:
  void MontaFiltros();
  // Shows the picked record in the filter, or clears it when none.
  static void MostraNoFiltro(FiltroCodigo& f, const qv::core::TClasseBase* o, const char* campoNome);
  struct Observador;
  std::unique_ptr<Observador> observador_;
};

class TForm_Finalizacao_ManutencaoPneu : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Finalizacao_ManutencaoPneu(QWidget* parent = nullptr);
  ~TForm_Finalizacao_ManutencaoPneu() override;

  std::int64_t IDManutencao = 0;
  // Reads the maintenance into the dialog (done when it is shown).
  void Carrega();
  void Confirmar();

  qv::data::DataSet cdsDados;
  QLineEdit* edtObservacao = nullptr;
  QLineEdit* edtValorServico = nullptr;
  QCheckBox* chkZerarKm = nullptr;
  QPushButton* btnConfirmar = nullptr;
  QPushButton* btnCancelar = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool carregado_ = false;
};

}  // namespace qv::frota

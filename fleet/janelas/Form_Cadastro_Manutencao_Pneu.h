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

  QToolButton* btnRetornar = nullptr;
  qv::core::gui::TButtonEdit* edtCodPneu = nullptr;
  qv::core::gui::TButtonEdit* edtCodFornecedor = nullptr;

 private:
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

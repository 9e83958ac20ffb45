#pragma once
// "Cadastro de Fidelidade": the company's own loyalty rules, by points and by next purchase, read
// from the company's row and saved back to it (a new row on the first save).

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;

namespace qv::fidelidade {

class TFidelidade;

class TForm_Cadastro_Fidelizacao : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_Fidelizacao(QWidget* dono = nullptr);
  ~TForm_Cadastro_Fidelizacao() override;

  // Saves the rules; false (the error shown, everything typed kept) when the save failed.
  bool SalvarFidelizacao();
  bool Incluindo = false;
  bool Alterando = false;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Editar();
  void Mostra();
  void Copia(TFidelidade& destino) const;
  void AtivoPorPontosMudou();

  std::unique_ptr<TFidelidade> vFidelizacao;
  bool aberta_ = false;
  QCheckBox* chkAtivoPorPontos_ = nullptr;
  QLineEdit* edtValorPontuacao_ = nullptr;
  QCheckBox* chkGeraPontosCliente_ = nullptr;
  QCheckBox* chkGeraPontosIndicador_ = nullptr;
  QLineEdit* edtDiasVencimentoPontuacao_ = nullptr;
  QCheckBox* chkAtivoPorProximaCompra_ = nullptr;
  QLineEdit* edtPercDesconto_ = nullptr;
  QLineEdit* edtValorMinimoCompra_ = nullptr;
  QLineEdit* edtDiasVencimentoDesconto_ = nullptr;
  QLineEdit* edtValorMinimoProximaCompra_ = nullptr;
};

}  // namespace qv::fidelidade

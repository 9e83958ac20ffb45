#pragma once
// TForm_Input_Unificador_Sped_Contribuicoes: "Unificador Sped Contribuições", where the user picks
// the head office's and one branch's EFD-Contribuições files and joins them into one filing saved
// under the company's folder (Arquivos/SpedContribuicao/<CNPJ>). The joining itself is the unifier's
// (taxfiles/unifier); the window chooses, checks, asks and tells.

#include <ctime>
#include <functional>
#include <memory>

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qv::taxfiles::unifier {
class TUnificadorSpedContribuicoes;
}

namespace qv::arquivosfiscais {

class TForm_Input_Unificador_Sped_Contribuicoes : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_Unificador_Sped_Contribuicoes(QWidget* parent = nullptr);
  ~TForm_Input_Unificador_Sped_Contribuicoes() override;

  // The file chooser: the first name picked, empty on cancel. The desktop's dialog when unset.
  std::function<QString(const QString& titulo)> EscolheArquivo;
  // The moment the file is named by; the clock when unset.
  std::function<std::tm()> Agora;

  void edtbtnArquivoSpedContribuicoesMatrizPropertiesButtonClick();
  void edtbtnArquivoSpedContribuicoesFilialPropertiesButtonClick();
  void btnUnificaSpedContribuicoesClick();
  bool ValidaCampos();
  bool UnificaSped();
  // The last file written; empty before the first.
  const QString& UltimoArquivo() const { return ultimo_; }

 private:
  void EscolheEm(QLineEdit* caixa, const char* espera);

  std::unique_ptr<qv::taxfiles::unifier::TUnificadorSpedContribuicoes> unificador_;
  QString ultimo_;
  QLineEdit* edtbtnArquivoSpedContribuicoesMatriz = nullptr;
  QLineEdit* edtbtnArquivoSpedContribuicoesFilial = nullptr;
  QCheckBox* cbSpedContribuicoesRetificado = nullptr;
  QCheckBox* cbSpedContribuicoesGerarApuracaoBlocoM = nullptr;
  QLineEdit* edtReciboAnterior = nullptr;
  QPushButton* btnUnificaSpedContribuicoes = nullptr;
};

}  // namespace qv::arquivosfiscais

#pragma once
// "Atualizar Xml CT-e": a CT-e record takes the access key, protocol, status and XML of the
// processed CT-e file the user chooses, once the file proves to be that record's document: its
// signature verifies, its protocol is the authority's for its own key, and its key names the
// company, model, series and number of the record. Anything else leaves the record as it was.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

namespace qv::cte {

class TForm_Input_Atualizar_Xml_Cte : public QDialog {
  Q_OBJECT
  Q_PROPERTY(qlonglong CodigoCTe MEMBER CodigoCTe)
  Q_PROPERTY(bool Atualizou MEMBER Atualizou)

 public:
  explicit TForm_Input_Atualizar_Xml_Cte(QWidget* parent = nullptr);

  qlonglong CodigoCTe = 0;
  int StatusCTe = 0;
  bool Atualizou = false;

  // The browse button: the file the user picks (tests answer it); the open dialog when none.
  static void SetEscolheArquivo(std::function<std::string()> f);
  void Procurar();
  // Reads the file's first CT-e into the fields and the buffer; "Xml inválido.Favor verificar o
  // arquivo!" when it holds none.
  void PegaDadosAtualizarXmlCTe(const std::string& pCaminhoArquivoXml);
  // Writes the record; raises, changing nothing, when the file is not the record's document.
  void AtualizarXmlCTe();
  // "&Atualizar": the record updated and the dialog closed.
  void Atualizar();
  void CancelarAtualizarXmlCTe();

  QLineEdit* Caminho() const { return caminho_; }
  QLineEdit* Chave() const { return chave_; }
  QLineEdit* Protocolo() const { return protocolo_; }
  QLineEdit* Status() const { return status_; }

 private:
  QLineEdit* caminho_ = nullptr;
  QLineEdit* chave_ = nullptr;
  QLineEdit* protocolo_ = nullptr;
  QLineEdit* status_ = nullptr;
  std::string xml_;
};

// The status letter a protocol status code gives the record: "A" (100, 150), "C" (101), "I" (102),
// "D" (110); empty for any other.
std::string StatusDoProtocoloCTe(int cStat);

}  // namespace qv::cte

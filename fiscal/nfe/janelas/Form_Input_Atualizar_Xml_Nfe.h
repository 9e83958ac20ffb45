#pragma once
// TForm_Input_Atualizar_Xml_Nfe: "Atualizar Xml NF-e". Writes into a stored NF-e the access key,
// protocol, status and XML of its authorised file, when the program never stored the authority's
// answer. The file must be this note's (same key; or, for a note without a key, the same number,
// series and issuer), carry a protocol the status table knows and a signature that verifies;
// anything else is refused and the record stays as it was.

#include <QDialog>

#include <cstdint>
#include <string>

class QLineEdit;

namespace qv::nfe {

// What a file gives, once checked against the record.
struct XmlAtualizacaoNFe {
  std::string xml;
  std::string chave;
  std::string protocolo;
  std::string motivo;
  int cStat = 0;
};

// The record's status letter for an answer code: 100/150 "A", 101/151/155 "C", 110/301/302 "D";
// empty for any other code (refused).
std::string StatusDoCStat(int cStat);

// Reads and checks `texto` against the stored note `codigoNFe`; the refusal text, or empty with
// `r` filled.
std::string ConfereXmlAtualizacaoNFe(const std::string& texto, std::int64_t codigoNFe, XmlAtualizacaoNFe& r);

class TForm_Input_Atualizar_Xml_Nfe : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Input_Atualizar_Xml_Nfe(QWidget* parent = nullptr);

  std::int64_t CodigoNFe = 0;
  int StatusNFe = 0;
  bool Atualizou = false;

  // Loads and checks the file (the browse button's work once a file is chosen).
  void CarregaArquivo(const QString& caminho);
  void btnAtualizarClick();
  void btnCancelarClick();
  QString Chave() const;

 private:
  XmlAtualizacaoNFe lido_;
  QLineEdit* edCaminho_ = nullptr;
  QLineEdit* edChave_ = nullptr;
  QLineEdit* edProtocolo_ = nullptr;
  QLineEdit* edStatus_ = nullptr;
  void Limpa();
};

}  // namespace qv::nfe

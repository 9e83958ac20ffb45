#pragma once
// "Atualizar Xml MDF-e": one manifest's key, protocol, status and XML taken from an authorised MDF-e
// file the user picks, for a manifest whose outcome the program did not record. Only a processed
// manifest of that record's key, in a state the record can hold, is taken.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;

namespace qv::mdfe {

class TForm_Input_Atualizar_Xml_Mdfe : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Input_Atualizar_Xml_Mdfe(QWidget* parent = nullptr);

  // The record to update, set by the caller; 0 once the window is done.
  std::int64_t CodigoMDFe = 0;
  // The chosen file's status code, and whether the record was updated.
  int StatusMDFe = 0;
  bool Atualizou = false;

  // The ellipsis: the files picked (the first one is read).
  void EscolheXml();
  void LeArquivo(const std::string& arquivo);
  void Atualizar();
  void Cancelar();

  // The file dialog, replaceable where no one can pick.
  static void SetEscolheArquivos(std::function<std::vector<std::string>()> f);

  QLineEdit* Caminho() const { return edCaminho_; }
  QLineEdit* Chave() const { return edChave_; }
  QLineEdit* Protocolo() const { return edProtocolo_; }
  QLineEdit* Status() const { return edStatus_; }

 private:
  QLineEdit* edCaminho_;
  QLineEdit* edChave_;
  QLineEdit* edProtocolo_;
  QLineEdit* edStatus_;
  std::string xml_, letra_;
};

}  // namespace qv::mdfe

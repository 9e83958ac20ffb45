#pragma once
// TForm_Cadastro_API_Key: the company's access keys for outside integrations, issued by the
// maker's web API. Lists them, makes a new one (shown once) and removes one.

#include <string>
#include <vector>

#include <QWidget>

class QTableWidget;
class QPushButton;

namespace qv::core {
class TAuthorization;
}

namespace qv::app {

struct TApiKey {
  std::string id;
  long long clientId = 0;
  std::string key;
  std::string prefix;
  std::string createdAt;
  std::string updatedAt;
  std::string scopes;  // the JSON array as text
};

class TForm_Cadastro_API_Key : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_API_Key(QWidget* dono = nullptr);
  TForm_Cadastro_API_Key(QWidget* dono, qv::core::TAuthorization& sessao);

  // The three calls, each with the session renewal; a failure raises "<code> - <message>" and
  // leaves the list as it was.
  void ListaChaves();
  std::string CriaChave();
  void RemoveChave(const std::string& prefixo);

  // The button actions; errors go to the program's error display.
  void NovaChave();
  void RemoverChave();

  const std::vector<TApiKey>& Chaves() const { return cdsApiKey_; }
  QTableWidget* Grade() const { return grade_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::string Requisita(const std::string& metodo, const std::string& caminho, const std::string& corpo);
  void MostraChaves();

  qv::core::TAuthorization& sessao_;
  std::vector<TApiKey> cdsApiKey_;
  QTableWidget* grade_ = nullptr;
  QPushButton* btnNova_ = nullptr;
  QPushButton* btnRemover_ = nullptr;
};

// Puts the window in the window registry. The program calls it at start-up: a static library's
// self-registration alone is dropped by the linker when nothing else uses the window.
void RegistraJanelasIntegracao();

}  // namespace qv::app

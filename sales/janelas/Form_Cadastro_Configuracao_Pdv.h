#pragma once
// TForm_Cadastro_Configuracao_Pdv: "Configuração de Pdv", the settings document of each checkout
// terminal of the company, edited on eight tabs (NFC-e, printer, scale, TEF, the PDV key/value grid,
// e-mail, restaurant, delivery) and stored whole. A store that fails says so and keeps the editor
// open with the user's values.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QLineEdit;
class QTableView;
class QTabWidget;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::vendas {

class TForm_Cadastro_Configuracao_Pdv : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Configuracao_Pdv(QWidget* parent = nullptr);
  ~TForm_Cadastro_Configuracao_Pdv() override;

  bool Pesquisar() override;
  void Editar() override;
  void Gravar() override;
  void CancelaEdicao() override;

  // The records into the controls, and back.
  void CarregaConfiguracoes();
  void AplicaConfiguracoes();
  void AbasteceDadosAbaPdv();
  // The grid's value of a key (upper case), or empty.
  std::string ValorDaChave(const std::string& chave) const;
  // Enter in "Pesquisa": the first row whose key holds the text becomes current.
  void PesquisaConfiguracao(const QString& texto);
  void SelecionaCertificadoNFCe();
  // The ellipsis of "Caminho dos arquivos para disparo": the folder picked (with a trailing
  // separator) becomes the current row's value; empty when cancelled, nothing changed.
  std::string SelecionaPastaDisparo();
  // The folder picker, opened at the folder given; tests replace it.
  std::function<std::string(const std::string&)> EscolhePasta;

  qv::data::DataSet cdsConfig;
  QTabWidget* Abas() const { return abas_; }
  QTableView* GridPdv() const { return gridPdv_; }

 private:
  struct Ligacao {
    std::function<void()> carrega;
    std::function<void()> aplica;
  };
  std::vector<Ligacao> ligacoes_;
  QTabWidget* abas_ = nullptr;
  QTableView* gridPdv_ = nullptr;
  QLineEdit* edtSerieCertificado_ = nullptr;
  QCheckBox* chkGeraNFCe_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPdv_;
};

}  // namespace qv::vendas

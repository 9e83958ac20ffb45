#pragma once
// TForm_Cadastro_PlanoContaContabil: "Cadastro Plano Contas Contabil", the company's accounting chart
// on the base register window: accounts listed, inserted, edited and deleted one at a time, the
// import template downloaded and a workbook of accounts imported in one batch.

#include <functional>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

namespace qv::arquivosfiscais {

class TForm_Cadastro_PlanoContaContabil : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_PlanoContaContabil(QWidget* parent = nullptr);
  ~TForm_Cadastro_PlanoContaContabil() override;

  // The workbook to import; the desktop's open dialog when unset. Empty cancels.
  std::function<QString()> EscolheArquivo;
  // Opens a web address; the desktop's handler when unset.
  std::function<void(const QString& endereco)> AbreEndereco;
  // The question after rejected rows; the program's question box when unset.
  std::function<bool(const std::string& texto)> PerguntaImportacao;

  void BaixarModelo();
  void ImportarArquivo();
  // The template's address: the maker's file storage (setting [Modelos] ARMAZENAMENTO of Conf/Sistema.ini) and
  // the template's path.
  static QString EnderecoModelo();

 protected:
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Incluir() override;

 private:
  qv::data::DataSet cdsNatureza_, cdsTipo_, cdsIndTipo_;
};

}  // namespace qv::arquivosfiscais

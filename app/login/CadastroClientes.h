#pragma once
// TCadastroClientes: the client of the maker's customer register, reached through its
// administration web service, and the pouring of that service's replies into a dataset.

#include <string>

namespace qv::data {
class DataSet;
}

namespace qv::app {

class TCadastroClientes {
 public:
  // The endpoint of the settings ([CadastroClientes] Url); tests give their own.
  TCadastroClientes();
  explicit TCadastroClientes(std::string url);

  // False when this installation has no customer register.
  bool Configurado() const { return !url_.empty(); }

  // The service's one operation: the reply text. A transport failure or a SOAP fault raises
  // "Erro ao Acessar Webservice" with the reason.
  std::string executaFuncao(const std::string& pTipo, const std::string& pRequisicao, const std::string& pLog) const;

  // The customers of a CNPJ (`porCnpj`) or of a CPF with its rural inscription, the texts as typed,
  // into `destino` (emptied; the fields of CriaCamposCliente are made when it has none).
  void PesquisaCliente(bool porCnpj, const std::string& documento, const std::string& inscricaoRural,
                       qv::data::DataSet& destino) const;

  // The statement PesquisaCliente sends: the pre-fill columns, the texts as quoted literals.
  static std::string MontaSQL(bool porCnpj, const std::string& documento, const std::string& inscricaoRural);

  // The pre-fill row, in the column order of the statement.
  static void CriaCamposCliente(qv::data::DataSet& ds);

  // Pours a reply of the administration web service into `destino` (active, any fields): "RET"
  // other than "0" raises "Erro ao Acessar Webservice" with the reply's message; otherwise the
  // rows of "DAD" (by position) or else "OBJ" (by column name) replace the dataset's rows.
  static void DespejaResposta(const std::string& resposta, qv::data::DataSet& destino);

  static inline const char* const kMsgErro = "Erro ao Acessar Webservice";

 private:
  std::string url_;
};

}  // namespace qv::app

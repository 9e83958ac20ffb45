#pragma once
// The companies offered at this workstation (the login window's `cdsLogin`). They are kept in
// Conf/EmpresasLogin.xml; an installation without that file offers the companies of the server in
// use (the server's named action: before a login it runs no statement), each on tenant 1 unless the
// company names its own.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace qv::data {
class DataSet;
}

namespace qv::app {

class TListaEmpresas {
 public:
  // Defines the fields of the list (CODIGO, EMPRESA, FANTASIA, RAZAO, CNPJ, INSCRICAO_RURAL, REDE,
  // TENANTE) and creates it empty.
  static void CriaCampos(qv::data::DataSet& cdsLogin);
  // Empties the list and fills it again; false when neither the file nor the server gave a list.
  static bool Carrega(qv::data::DataSet& cdsLogin);
  static std::filesystem::path Arquivo();
  // Appends the companies of the server's list (`acesso/empresas`): code, names, document and tenant.
  static void PreencheDoServidor(qv::data::DataSet& cdsLogin, const nlohmann::json& resposta);
  // Adds a company to this workstation's file (the companies offered now, plus this one, unless its
  // CNPJ and rural inscription are there already). Fields are taken by name from `empresa`.
  static void Adiciona(const qv::data::DataSet& empresa);
};

}  // namespace qv::app

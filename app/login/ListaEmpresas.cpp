/*
 * Builds the list of companies from the workstation's XML file, or from the server's reply when
 * that file does not exist, and writes the file when a company is added. Carrega recreates the
 * columns through CriaCampos on each call, so the file's fields are matched by name to the ones
 * defined here. Adiciona starts from Carrega: the first addition at a workstation without the file
 * also saves the server's companies, and later loads read the file and no longer ask the server.
 */
#include "app/login/ListaEmpresas.h"

#include "app/login/ControleEmpresa.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"

#include <system_error>

namespace qv::app {

void TListaEmpresas::CriaCampos(qv::data::DataSet& cdsLogin) {
  // The dataset may arrive open and filled, so its old definitions go first; otherwise a second
  // load would define the fields twice.
  cdsLogin.Close();
  cdsLogin.ClearFieldDefs();
  cdsLogin.AddFieldDef("CODIGO", qv::data::ftInteger);
  cdsLogin.AddFieldDef("EMPRESA", qv::data::ftInteger);
  cdsLogin.AddFieldDef("FANTASIA", qv::data::ftString, 80);
  cdsLogin.AddFieldDef("RAZAO", qv::data::ftString, 80);
  cdsLogin.AddFieldDef("CNPJ", qv::data::ftString, 60);
  cdsLogin.AddFieldDef("INSCRICAO_RURAL", qv::data::ftString, 60);
  cdsLogin.AddFieldDef("REDE", qv::data::ftInteger);
  cdsLogin.AddFieldDef("TENANTE", qv::data::ftInteger);
  cdsLogin.CreateDataSet();
}

std::filesystem::path TListaEmpresas::Arquivo() { return qv::os::InstallRoot::Conf() / "EmpresasLogin.xml"; }

void TListaEmpresas::PreencheDoServidor(qv::data::DataSet& cdsLogin, const nlohmann::json& resposta) {
  // A missing, null or non-text member gives an empty string instead of an exception.
  const auto texto = [](const nlohmann::json& e, const char* nome) {
    return e.contains(nome) && e[nome].is_string() ? e[nome].get<std::string>() : std::string();
  };
  if (!resposta.contains("empresas") || !resposta["empresas"].is_array()) return;
  for (const auto& e : resposta["empresas"]) {
    cdsLogin.Append();
    cdsLogin.FieldByName("CODIGO").SetValue(qv::data::Variant(std::int64_t{1}));
    // The default covers only an absent member; one of another type, null included, throws, and
    // Carrega then returns false.
    cdsLogin.FieldByName("EMPRESA").SetValue(qv::data::Variant(e.value("codigo", std::int64_t{0})));
    cdsLogin.FieldByName("FANTASIA").SetAsString(texto(e, "fantasia"));
    cdsLogin.FieldByName("RAZAO").SetAsString(texto(e, "razao"));
    cdsLogin.FieldByName("CNPJ").SetAsString(texto(e, "cnpj"));
    cdsLogin.FieldByName("INSCRICAO_RURAL").SetAsString(texto(e, "inscricao_rural"));
    cdsLogin.FieldByName("TENANTE").SetValue(qv::data::Variant(e.value("tenante", std::int64_t{1})));
    cdsLogin.Post();
  }
}

bool TListaEmpresas::Carrega(qv::data::DataSet& cdsLogin) {
  CriaCampos(cdsLogin);
  std::error_code ec;
  try {
    // Given the error code, exists() answers false for a path it cannot examine, which leads to
    // the server's list.
    if (std::filesystem::exists(Arquivo(), ec)) {
      qv::data::DataSet lido;
      lido.LoadFromFile(Arquivo());
      for (lido.First(); !lido.Eof(); lido.Next()) {
        cdsLogin.Append();
        // Copying by name lets files with fewer or additional columns load: the former leave the
        // field unset, the latter are ignored.
        for (int i = 0; i < cdsLogin.FieldCount(); ++i)
          if (const auto* f = lido.FindField(cdsLogin.Fields(i).FieldName())) cdsLogin.Fields(i).SetValue(f->Value());
        cdsLogin.Post();
      }
    } else {
      if (!qv::core::TDAOConexao::Instancia()) return false;
      PreencheDoServidor(cdsLogin, TControleEmpresa().Servico().Empresas());
    }
  } catch (const std::exception& e) {
    return false;
  }
  cdsLogin.First();
  return true;
}

void TListaEmpresas::Adiciona(const qv::data::DataSet& empresa) {
  qv::data::DataSet lista;
  // A failed load may leave some rows behind; CriaCampos starts again from an empty list.
  if (!Carrega(lista)) CriaCampos(lista);
  auto texto = [](const qv::data::DataSet& ds, const char* campo) {
    const auto* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
  };
  const std::string cnpj = texto(empresa, "CNPJ");
  // The row passed in may carry the rural inscription as INSCRICAO_RURAL or as IR; the first is
  // used unless it is empty.
  const std::string rural = texto(empresa, "INSCRICAO_RURAL").empty() ? texto(empresa, "IR") : texto(empresa, "INSCRICAO_RURAL");
  // The comparison is textual, mask included: "11.222.333/0001-81" and "11222333000181" count as
  // two companies, as do equal CNPJs with different inscriptions.
  for (lista.First(); !lista.Eof(); lista.Next())
    if (texto(lista, "CNPJ") == cnpj && texto(lista, "INSCRICAO_RURAL") == rural) return;
  lista.Append();
  lista.FieldByName("CODIGO").SetValue(qv::data::Variant(std::int64_t{1}));
  // The choice depends on which field exists, not on its value: a null EMPRESA does not fall back
  // to CODIGO.
  const auto* codigo = empresa.FindField("EMPRESA") ? empresa.FindField("EMPRESA") : empresa.FindField("CODIGO");
  if (codigo && !codigo->IsNull()) lista.FieldByName("EMPRESA").SetValue(codigo->Value());
  for (const char* campo : {"FANTASIA", "RAZAO", "CNPJ", "REDE", "TENANTE"})
    if (const auto* f = empresa.FindField(campo); f && !f->IsNull()) lista.FieldByName(campo).SetValue(f->Value());
  lista.FieldByName("INSCRICAO_RURAL").SetAsString(rural);
  lista.Post();
  std::filesystem::create_directories(Arquivo().parent_path());
  lista.SaveToFile(Arquivo());
}

}  // namespace qv::app

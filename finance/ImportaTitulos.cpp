/*
 * Turns a workbook of titles into checked rows and posts the valid ones to the web API.
 * LerPlanilha matches the heading row against the template, keys each cell by its heading and
 * converts amounts and dates; once the whole sheet is read it fills the dataset, with
 * ValidaTitulo's errors beside each row. GeraJsonTitulosValidos walks that dataset and builds the
 * array that ImportarTitulos sends. kCampos ties the steps together, giving the dataset's columns,
 * the keys taken from the sheet and the JSON's members. A row that breaks a rule is kept with its
 * errors, while an unreadable date stops the reading before the dataset is touched.
 */
#include "finance/ImportaTitulos.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <vector>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/data/Utf8.h"
#include "platform/data/ValorForaDoLimite.h"
#include "platform/report/Planilha.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::finance {

namespace importa_detail {

using qv::data::TFieldType;
using Celula = report::CelulaPlanilha;

// LerPlanilha compares these texts with the sheet's first row cell by cell, so order, case and
// accents all count. ChaveColunaPlanilha turns the same texts into the keys looked up in kCampos;
// a changed heading has to keep giving a known key.
constexpr std::array<const char*, 14> kCabecalho = {"Data",   "Serviço",     "Valor",  "CPF/CNPJ",  "Cliente",
                                                   "Endereco", "Numero",     "Complemento", "Bairro", "Municipio",
                                                   "Uf",     "Cep",         "Contato", "Email"};

struct Campo {
  const char* nome;
  TFieldType tipo;
  // Width of a text field; 0 for the types that take none.
  int tamanho;
};
// The order here is that of the dataset and of the JSON members, not that of the sheet's columns.
// Cells arrive by name, so the two orders may differ.
constexpr Campo kCampos[] = {
    {"uf", TFieldType::ftString, 2},         {"data", TFieldType::ftDate, 0},
    {"cpfcnpj", TFieldType::ftString, 22},   {"cep", TFieldType::ftString, 9},
    {"cliente", TFieldType::ftString, 200},  {"endereco", TFieldType::ftString, 120},
    {"numero", TFieldType::ftInteger, 0},    {"complemento", TFieldType::ftString, 60},
    {"bairro", TFieldType::ftString, 40},    {"municipio", TFieldType::ftString, 60},
    {"valor", TFieldType::ftCurrency, 0},    {"contato", TFieldType::ftString, 14},
    {"email", TFieldType::ftString, 120},    {"tributoRetencaoFederal", TFieldType::ftString, 1},
    {"irrf", TFieldType::ftString, 1},       {"inss", TFieldType::ftString, 1},
    {"servico", TFieldType::ftString, 60},   {"valido", TFieldType::ftBoolean, 0},
    {"erros", TFieldType::ftMemo, 0},
};

const char* const kCabecalhoErrado =
    "Parece que você está tentando importar uma planilha que não está no formato padrão do sistema. Por favor, "
    "certifique-se de utilizar o modelo disponibilizado.";

std::string Texto(const Celula& c) { return std::string(qv::text::Apara(c.texto)); }

// A money amount as the workstation writes it ("0,90", "1.234,56"); 0 when it is none. A number past what
// money holds stops the reading naming the cell ("O campo Valor da linha 7 tem o valor 1e+30, ...").
qv::data::Currency Valor(const Celula& c, std::size_t linha) {
  // A numeric cell is converted from its number and any other cell from its text. Text that does
  // not parse becomes 0, which ValidaTitulo then reports as below the minimum, so the row is kept
  // with an error.
  if (c.tipo == Celula::Tipo::Numero) {
    try {
      return qv::data::ValorDoCampo(c.numero, "Valor da linha " + std::to_string(linha));
    } catch (const qv::data::EValorForaDoLimite& e) {
      throw qv::core::AppError::Recusa(e.what());
    }
  }
  return qv::data::Currency::Parse(Texto(c)).value_or(qv::data::Currency());
}

// "yyyy-mm-dd" or "dd/mm/yyyy" (the workstation's short form); anything else stops the reading naming the row.
qv::data::Date ConverteData(const std::string& texto, std::size_t linha) {
  if (auto d = qv::data::Date::Parse(texto)) return *d;
  throw qv::core::AppError::Recusa("A data '" + texto + "' da linha " + std::to_string(linha) +
                                   " não é uma data válida.");
}

// Complement, contact and e-mail play no part in the rule. The postal code needs one digit at
// least, its length is not checked, and the number must be all digits.
bool ValidaEndereco(const std::map<std::string, std::string>& c) {
  auto v = [&](const char* k) {
    const auto it = c.find(k);
    return it == c.end() ? std::string() : it->second;
  };
  return !qv::text::SoDigitos(v("cep")).empty() && !v("endereco").empty() && !v("numero").empty() &&
         qv::text::TodosDigitos(v("numero")) && !v("uf").empty() && !v("municipio").empty() && !v("bairro").empty();
}

// Answers null for a key outside kCampos, such as that of an extra column to the right of the
// template's; LerPlanilha leaves such cells out of the dataset.
const Campo* CampoDe(const std::string& chave) {
  for (const Campo& c : kCampos)
    if (chave == c.nome) return &c;
  return nullptr;
}

}  // namespace importa_detail

using namespace importa_detail;

std::string ChaveColunaPlanilha(std::string_view cabecalho) {
  std::string r;
  // The loop goes byte by byte, which cannot split a multi-byte character because the two it drops
  // are plain ASCII.
  for (char ch : qv::core::API::TrocaCaracterEspecial(cabecalho))
    if (ch != '/' && ch != ' ') r += ch;
  return qv::text::Minusculas(r);
}

void CriaDadosPlanilha(qv::data::DataSet& cds) {
  // The old definitions go before the new ones are added, so a dataset used for an earlier
  // workbook ends with one set of fields.
  cds.Close();
  cds.ClearFieldDefs();
  for (const Campo& c : kCampos) cds.AddFieldDef(c.nome, c.tipo, c.tamanho);
  cds.CreateDataSet();
}

// Every rule runs even after one fails, so the user sees all of a row's errors at once. A key
// missing from the map reads as empty text, which is how a row shorter than the heading gets its
// errors.
std::string ValidaTitulo(const std::map<std::string, std::string>& campos) {
  auto v = [&](const char* k) {
    const auto it = campos.find(k);
    return it == campos.end() ? std::string() : it->second;
  };
  std::string erros;
  auto erro = [&](const char* linha) { erros += (erros.empty() ? "" : "\n") + std::string(linha); };
  if (v("servico").empty())
    erro("Descrição do Serviço: A descrição do serviço contém caracteres inválidos ou está incompleta.");
  // Raw amounts carry four decimals, so 9000 is 0,90: a title of exactly 0,90 passes and one of
  // 0,89 (8900) fails.
  if (qv::data::Currency::Parse(v("valor")).value_or(qv::data::Currency()) < qv::data::Currency::FromRaw(9000))
    erro("Valor Inválido: Valor do título é inferior a R$ 0,90");
  if (!qv::text::ValidarCPF(v("cpfcnpj")) && !qv::text::ValidarCNPJ(v("cpfcnpj")))
    erro("Documento Inválido: O número do documento inserido não é válido.");
  // The length is counted in characters rather than bytes, so an accented letter does not use up
  // two of the 60.
  if (v("cliente").empty() || qv::data::utf8::Length(v("cliente")) > 60)
    erro("Nome do Cliente: “O nome deve ter entre 1 e 60 caracteres.");
  if (!ValidaEndereco(campos)) erro("Endereço Inválido: Verifique o endereço.");
  if (v("data").empty()) erro("Data Inválida: Verifique o data.");
  return erros;
}

int LerPlanilha(const std::string& arquivo, qv::data::DataSet& cds) {
  std::vector<std::vector<Celula>> folha;
  try {
    folha = report::LePlanilha(arquivo);
  } catch (const std::runtime_error& e) {
    // What the reader says of the file (not found, corrupt, too large) the user mends by picking another.
    throw qv::core::AppError::Recusa(e.what());
  } catch (const std::exception& e) {
    // Every other failure of the read, memory included, comes as a text for the user.
    throw qv::core::AppError(e.what());
  }
  // This comes before the heading check, so a sheet with a single row answers 0 whatever that row
  // holds.
  if (folha.size() < 2) return 0;
  const auto& cabecalho = folha.front();
  // Columns beyond the template's are accepted. The size test also guards the loop below, which
  // would otherwise index past a short heading row.
  bool confere = cabecalho.size() >= kCabecalho.size();
  for (std::size_t i = 0; confere && i < kCabecalho.size(); ++i) confere = cabecalho[i].texto == kCabecalho[i];
  if (!confere) throw qv::core::AppError::Recusa(kCabecalhoErrado);

  std::vector<std::string> chaves;
  for (const Celula& c : cabecalho) chaves.push_back(ChaveColunaPlanilha(c.texto));
  // Rows are read whole before any is loaded: a date that cannot be read loads nothing.
  struct Lida {
    // The texts feed ValidaTitulo, while the amount and date beside them go to the dataset already
    // typed, without a second parse.
    std::map<std::string, std::string> campos;
    qv::data::Currency valor;
    qv::data::Date data;
  };
  std::vector<Lida> lidas;
  for (std::size_t l = 1; l < folha.size(); ++l) {
    const auto& linha = folha[l];
    bool vazia = true;
    // Only the template's columns decide whether a row is blank; one filled solely in extra
    // columns is skipped.
    for (std::size_t c = 0; c < kCabecalho.size() && c < linha.size(); ++c) vazia = vazia && Texto(linha[c]).empty();
    if (vazia) continue;
    Lida lida;
    for (std::size_t c = 0; c < chaves.size() && c < linha.size(); ++c) {
      const std::string& chave = chaves[c];
      const Celula& celula = linha[c];
      // Upper-casing applies to every text column, the e-mail included.
      std::string texto = qv::text::Maiusculas(Texto(celula));
      if (chave == "valor") {
        // Messages count rows from 1 with the heading as the first: index 1 in the sheet is
        // reported as row 2. Skipped blank rows still count, so the number matches what the user
        // sees.
        lida.valor = Valor(celula, l + 1);
        // The text is rewritten from the converted amount so that ValidaTitulo judges the value
        // that will be stored, not the cell's own spelling.
        texto = lida.valor.ToString();
      } else if (chave == "data") {
        // An empty date does not stop the reading; it stays empty and becomes one of the row's
        // errors.
        if (!texto.empty()) {
          lida.data = ConverteData(Texto(celula), l + 1);
          texto = lida.data.ToString();
        }
      } else if (chave == "numero") {
        // A number such as "S/N" is emptied here, so the row fails the address rule instead of
        // breaking the integer conversion further down.
        if (!qv::text::TodosDigitos(texto)) texto.clear();
      }
      lida.campos[chave] = texto;
    }
    lidas.push_back(std::move(lida));
  }
  // Returning before CriaDadosPlanilha leaves the caller's dataset as it was when all data rows
  // are blank.
  if (lidas.empty()) return 0;

  CriaDadosPlanilha(cds);
  for (const Lida& lida : lidas) {
    const std::string erros = ValidaTitulo(lida.campos);
    cds.Append();
    for (const auto& [chave, texto] : lida.campos) {
      const Campo* campo = CampoDe(chave);
      // Empty texts are not written, so their fields stay Null; GeraJsonTitulosValidos tests for
      // that on the number and the date.
      if (!campo || texto.empty()) continue;
      auto& f = cds.FieldByName(campo->nome);
      if (chave == "valor") f.SetValue(qv::data::Variant(lida.valor));
      else if (chave == "data") f.SetValue(qv::data::Variant(lida.data));
      else if (chave == "numero") f.SetValue(qv::data::Variant(qv::text::InteiroCampo<std::int64_t>(texto, campo->nome)));
      else f.SetAsString(texto);
    }
    cds.FieldByName("valido").SetValue(qv::data::Variant(erros.empty()));
    cds.FieldByName("erros").SetAsString(erros);
    cds.Post();
  }
  cds.First();
  return static_cast<int>(lidas.size());
}

std::string GeraJsonTitulosValidos(const qv::data::DataSet& cds) {
  auto& dados = const_cast<qv::data::DataSet&>(cds);  // the cursor walks and comes back
  // The walk moves the caller's own cursor, so its record number is kept here and set again after
  // the loop.
  const int volta = dados.RecNo();
  nlohmann::ordered_json lista = nlohmann::ordered_json::array();
  for (dados.First(); !dados.Eof(); dados.Next()) {
    if (!dados.FieldByName("valido").AsBoolean()) continue;
    nlohmann::ordered_json o;
    for (const Campo& c : kCampos) {
      const auto& f = dados.FieldByName(c.nome);
      const std::string nome = c.nome;
      // A Null number is sent as 0 and a Null date as empty text, so each object carries every
      // member of kCampos.
      if (nome == "numero") o[nome] = f.IsNull() ? 0 : f.AsInteger();
      else if (nome == "valor") o[nome] = f.AsCurrency().ToDouble();
      else if (nome == "data") o[nome] = f.IsNull() ? std::string() : f.AsDate().ToString();
      else if (nome == "valido") o[nome] = "True";
      else if (nome == "erros") o[nome] = "";
      else o[nome] = f.AsString();
    }
    lista.push_back(std::move(o));
  }
  if (volta > 0) dados.SetRecNo(volta);
  return lista.dump();
}

void TImportarExecel::ImportarTitulos(const std::string& pJson) {
  ImportarTitulos(pJson, qv::core::GetAuthorization());
}

void TImportarExecel::ImportarTitulos(const std::string& pJson, qv::core::TAuthorization& sessao) {
  // A 401 or 403 renews the session and repeats the request once.
  const auto r = sessao.Executa("POST", "/import-titles", pJson);
  // Transport failure is tested first, since without an answer there is no status or body to
  // interpret.
  if (r.failure != qv::platform::HttpFailure::None)
    throw qv::core::AppError("Não foi possível enviar os títulos: " + r.error);
  if (r.status == 201) return;
  const auto erro = qv::core::TError::De(r.body);
  const std::string mensagem =
      erro.message.empty() ? "O envio dos títulos foi recusado (" + std::to_string(r.status) + ")." : erro.message;
  // The service's own refusal of the titles (a 4xx with its words) is the user's to read and mend, as
  // the workbook's are; a service that failed (5xx) is a failure.
  if (r.status >= 400 && r.status < 500) throw qv::core::AppError::Recusa(mensagem);
  throw qv::core::AppError(mensagem);
}

}  // namespace qv::finance

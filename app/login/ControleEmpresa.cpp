/*
 * Registers a company with the application server and looks up the tenant of a document. Cadastrar
 * runs the registration on a worker thread while the calling thread keeps handling Qt events. The
 * worker selects the tenant's server, sends one JSON order through TServicoEmpresa and writes the
 * returned codes into the company dataset and TSistema. The order matters: the server must be
 * selected and the tenant posted before the request is built. The functions that select and reload
 * servers are shared by the whole process, sit behind a mutex and can be replaced through
 * SetSelecaoServidor.
 */
#include "app/login/ControleEmpresa.h"

#include "app/login/ControleTenancia.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/permissao/Permissao.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace qv::app {

namespace controleempresa_detail {

// Guards the two functions below. While one is empty, SelecionaServidor uses the matching session
// function instead.
std::mutex mutexSelecao;
TControleEmpresa::TSelecionaServidor selecaoServidor;
TControleEmpresa::TRecarregaServidores recargaServidores;

// "11.222.333/0001-81" becomes "11222333000181". The loop variable is unsigned because isalnum is
// undefined for negative values, which a plain char can hold for accented bytes.
std::string SemMascara(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (std::isalnum(c)) out += static_cast<char>(c);
  return out;
}

bool SelecionaNaSessao(int tenante) {
  auto* sistema = TSistema::Instancia();
  auto* dao = qv::core::TDAOConexao::Instancia();
  // With no session or no connection object this counts as "not selected", not as an error.
  if (!sistema || !dao) return false;
  return TCarregadorSessao::SetaServidor(tenante, dao->cdsServidor, sistema->Teste(), sistema->ServidorEdicao());
}

bool RecarregaNaSessao() {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao && dao->AtualizaServidores();
}

qv::data::Variant Num(std::int64_t n) { return qv::data::Variant(n); }

// The server's answer as JSON, or the refusal it stands for.
nlohmann::json Resposta(const qv::core::TRESTResponse& r) {
  // The status is judged before the body, so a refusal is not reported as an invalid answer.
  qv::core::TControleServidorAntigo::VerificaResposta(r);
  auto corpo = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString);
  // Text that is not JSON comes back as a discarded value, which is not an object either, so this
  // one test covers both cases.
  if (!corpo.is_object()) throw std::runtime_error("Resposta inválida do servidor de aplicação.");
  return corpo;
}

// Holds the input and the outcome of one registration. The datasets are borrowed from the caller
// of Cadastrar, which waits for the thread to end, so they outlive the work.
class TCadastrarEmpresaThread {
 public:
  TIncProgress FIncProgress;
  qv::data::DataSet* FCDSEmpresa = nullptr;
  qv::data::DataSet* FCDSRede = nullptr;
  std::string FNomeRede, FNomeUsuario, FUsuario, FSenha;
  std::string FMsgErro;
  std::int64_t FEmpresa = 0;

  // Nothing may escape from here: an exception that leaves a std::thread function ends the
  // program. Failures are kept as text in FMsgErro, and Cadastrar raises them again on its own
  // thread.
  bool Executa() {
    try {
      Cadastra();
      return true;
    } catch (const std::exception& e) {
      FMsgErro = e.what();
    } catch (...) {
      FMsgErro = "Erro inesperado no cadastro da empresa.";
    }
    return false;
  }

 private:
  // Runs on the worker thread, so a callback that updates widgets has to pass the work to the GUI
  // thread.
  void Progresso(const char* texto) {
    if (FIncProgress) FIncProgress(texto, false);
  }

  void Cadastra() {
    auto& cds = *FCDSEmpresa;
    auto* sistema = TSistema::Instancia();
    // A tenant of 0 marks a company that has none yet.
    int tenante = qv::text::Estreito<int>(cds.FieldByName("TENANTE").AsInteger(), "TENANTE");
    if (tenante == 0) {
      // The central server, tenant 1, hands out the tenant of a new customer.
      if (!TControleEmpresa::SelecionaServidor(1))
        throw std::runtime_error(std::string(TControleEmpresa::kMsgServidorTenante) + "1");
      TControleTenancia tenancia;
      tenante = tenancia.ObtemCodigoTentancia();
    }
    // Needed even after the step above, which left server 1 selected: the order has to go to the
    // tenant's own server.
    if (!TControleEmpresa::SelecionaServidor(tenante))
      throw std::runtime_error(TControleEmpresa::kMsgServidorTenante + std::to_string(tenante));
    Progresso("Cadastrando Rede!");
    cds.Edit();
    // Posted before CamposEmpresa reads the row, so the tenant travels with the order. It also
    // stays there if the server refuses, so another try with the same row does not ask for a new
    // one.
    cds.FieldByName("TENANTE").SetValue(Num(tenante));
    cds.Post();
    Progresso("Cadastrando Empresa!");
    const auto* grupo = cds.FindField("REDEGRUPO");
    // A missing field, a null and a 0 all mean no group to join.
    const bool adesao = grupo && !grupo->IsNull() && grupo->AsInteger() > 0;
    // CamposEmpresa leaves REDEGRUPO out, so the adesao flag is what tells the server about the
    // group.
    const nlohmann::json pedido{{"empresa", TControleEmpresa::CamposEmpresa(cds)},
                                {"rede", FNomeRede},
                                {"usuario", {{"nome", FNomeUsuario}, {"login", FUsuario}, {"senha", FSenha}}},
                                {"permissoes", TControleEmpresa::PermissoesCatalogo()},
                                {"adesao", adesao}};
    Progresso("Cadastrando usuário!");
    TControleEmpresa controle;
    const auto r = controle.Servico().CadastraRede(pedido);
    Progresso("Confirmando cadastro da empresa...!");
    // An absent code, or one that is not an integer, reads as 0.
    auto codigo = [&r](const char* nome) {
      return r.contains(nome) ? qv::text::InteiroJson<std::int64_t>(r[nome]).value_or(0) : 0;
    };
    FEmpresa = codigo("empresa");
    const std::int64_t rede = codigo("rede");
    // Tested before the codes are written, so an unusable answer changes neither CODIGO and REDE
    // nor the session.
    if (FEmpresa <= 0) throw std::runtime_error("Resposta inválida do servidor ao cadastrar a empresa.");
    cds.Edit();
    cds.FieldByName("CODIGO").SetValue(Num(FEmpresa));
    cds.FieldByName("REDE").SetValue(Num(rede));
    // The field held the group chosen; it now takes the adhesion code of the answer, or becomes
    // null when the answer brings none.
    if (grupo) {
      if (const auto adesao = r.contains("adesao") ? qv::text::InteiroJson<std::int64_t>(r["adesao"]) : std::nullopt)
        cds.FieldByName("REDEGRUPO").SetValue(Num(*adesao));
      else
        cds.FieldByName("REDEGRUPO").Clear();
    }
    cds.Post();
    // The session moves to the new network and company only after the whole registration has
    // worked.
    if (sistema) {
      sistema->SetIDRede(rede);
      sistema->SetIDEmpresa(FEmpresa);
    }
  }
};

}  // namespace controleempresa_detail

// Passing empty functions brings the session's own ones back.
void TControleEmpresa::SetSelecaoServidor(TSelecionaServidor seleciona, TRecarregaServidores recarrega) {
  std::lock_guard lock(controleempresa_detail::mutexSelecao);
  controleempresa_detail::selecaoServidor = std::move(seleciona);
  controleempresa_detail::recargaServidores = std::move(recarrega);
}

bool TControleEmpresa::SelecionaServidor(int tenante) {
  using namespace controleempresa_detail;
  TSelecionaServidor seleciona;
  TRecarregaServidores recarrega;
  {
    std::lock_guard lock(mutexSelecao);
    // The functions are copied under the lock and called outside it. A slow server list then does
    // not block other threads, and a function that calls SetSelecaoServidor does not deadlock.
    seleciona = selecaoServidor ? selecaoServidor : SelecionaNaSessao;
    recarrega = recargaServidores ? recargaServidores : RecarregaNaSessao;
  }
  if (seleciona(tenante)) return true;
  // The tenant may be newer than the loaded server list, so the list is reloaded and the choice
  // tried once more. If the reload fails there is no second try.
  return recarrega() && seleciona(tenante);
}

// Case does not matter: "Simples Nacional" gives 3. An unknown or empty regime gives 2, the same
// as LUCRO REAL.
int TControleEmpresa::TipoImpostoDoRegime(const std::string& regime) {
  const std::string r = qv::text::Maiusculas(regime);
  if (r == "LUCRO PRESUMIDO") return 1;
  if (r == "LUCRO REAL") return 2;
  if (r == "SIMPLES NACIONAL") return 3;
  if (r == "MEI") return 4;
  if (r == "PRODUTOR RURAL") return 5;
  return 2;
}

nlohmann::json TServicoEmpresa::Empresas(const std::string& pDocumento, const std::string& pInscricaoRural) {
  // Begins as an object so that a search without filters sends {} and not null.
  nlohmann::json corpo = nlohmann::json::object();
  if (!pDocumento.empty()) corpo["documento"] = pDocumento;
  if (!pInscricaoRural.empty()) corpo["inscricao"] = pInscricaoRural;
  // Marked as repeatable because it only reads.
  return controleempresa_detail::Resposta(post("acesso/empresas", corpo.dump(), {}, qv::core::TRepeticao::Idempotente));
}

nlohmann::json TServicoEmpresa::CadastraRede(const nlohmann::json& pCorpo) {
  // Sent without the Idempotente mark that Empresas uses, since a repeated order could register
  // the network twice.
  return controleempresa_detail::Resposta(post("cadastro/rede", pCorpo.dump()));
}

nlohmann::json TServicoEmpresa::CadastraFilial(const nlohmann::json& pCorpo) {
  return controleempresa_detail::Resposta(post("cadastro/filial", pCorpo.dump()));
}

// Uses the field names as JSON keys, so renaming a dataset field changes what the server receives.
// Null fields are left out instead of sent as null, and types that are not integer, numeric or
// text, such as dates, are skipped.
nlohmann::json TControleEmpresa::CamposEmpresa(const qv::data::DataSet& cds) {
  nlohmann::json campos = nlohmann::json::object();
  for (int i = 0; i < cds.FieldCount(); ++i) {
    const auto& f = cds.Fields(i);
    const std::string& nome = f.FieldName();
    if (nome == "CODIGO" || nome == "NOVA" || nome == "REDEGRUPO" || nome == "REDE" || nome == "DATAINCLUSAO" ||
        nome == "UF" || nome == "CIDADE" || nome == "TRIBUTACAOPIS" || nome == "TRIBUTACAOCOFINS" || f.IsNull())
      continue;
    // Integers have a branch of their own so that they stay whole in the JSON: 7 and not 7.0.
    if (qv::data::IsInteiro(f.DataType())) {
      campos[nome] = f.AsInteger();
    } else if (qv::data::IsNumerico(f.DataType())) {
      campos[nome] = f.AsFloat();
    } else if (qv::data::IsTexto(f.DataType())) {
      campos[nome] = f.AsString();
    }
  }
  return campos;
}

// Gives the catalogue as an array of two-number arrays, form first and routine second, such as
// [[10,1],[10,2]].
nlohmann::json TControleEmpresa::PermissoesCatalogo() {
  qv::data::DataSet ds;
  TPermissao::CriaCamposPermissao(ds);
  TPermissao::ControleForm(0, ds);
  nlohmann::json pares = nlohmann::json::array();
  for (ds.First(); !ds.Eof(); ds.Next())
    pares.push_back({ds.FieldByName("CODFORM").AsInteger(), ds.FieldByName("CODROTINA").AsInteger()});
  return pares;
}

// Returns 0 when no tenant is found, and without asking the server when the document has no letter
// or digit.
int TServicoEmpresa::PesquisaTenantePorDocumento(const std::string& pDocumento, const std::string& pInscricaoRural) {
  using controleempresa_detail::SemMascara;
  const std::string documento = SemMascara(pDocumento);
  if (documento.empty()) return 0;
  const std::string ir = SemMascara(pInscricaoRural);
  const auto r = ir.empty() ? get("servidor_empresa/documento", {documento})
                            : Pesquisar("servidor_empresa/documento", {documento}, {{"IR", ir}});
  // Only "not found" makes a new company; any other failure stops the search.
  if (r.ResponseCode == 404) return 0;
  qv::core::TControleServidorAntigo::VerificaResposta(r);
  const auto corpo = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString);
  if (!corpo.is_object() || !corpo.contains("tenante"))
    throw std::runtime_error("Resposta inválida do servidor ao pesquisar o tenante da empresa.");
  const auto& t = corpo["tenante"];
  // The tenant may come as a number or as text, so 12 and "12" both give 12. A value that cannot
  // be read as an int gives 0, like a company not found.
  if (t.is_number()) return qv::text::InteiroJson<int>(t).value_or(0);
  return t.is_string() ? qv::text::LeInteiro<int>(t.get<std::string>()).value_or(0) : 0;
}

int TControleEmpresa::PesquisaTenantePorDocumento(const std::string& pDocumento, const std::string& pInscricaoRural) {
  return Servico().PesquisaTenantePorDocumento(pDocumento, pInscricaoRural);
}

// The cut counts on the mask being there. The mask is removed later, which leaves the 8 digits
// "11222333"; an unmasked "11222333000181" would be cut to ten digits instead.
int TControleEmpresa::PesquisaTenanteDoGrupo(const std::string& pDocumento, const std::string& pInscricaoRural,
                                             bool pCnpj) {
  // "11.222.333/0001-81" -> "11.222.333": the root with the mask's own dots.
  return PesquisaTenantePorDocumento(pCnpj ? pDocumento.substr(0, 10) : pDocumento, pInscricaoRural);
}

// Returns true or throws, never false. It does not return before the registration has ended, but
// the calling thread goes on handling events meanwhile, user input included.
bool TControleEmpresa::Cadastrar(qv::data::DataSet& pCDSEmpresa, qv::data::DataSet& pCDSRede,
                                 const TIncProgress& pIncProgress, const std::string& pSenha,
                                 const std::string& pUsuario, const std::string& pNomeUsuario,
                                 const std::string& pNomeRede) {
  controleempresa_detail::TCadastrarEmpresaThread trabalho;
  trabalho.FIncProgress = pIncProgress;
  trabalho.FCDSEmpresa = &pCDSEmpresa;
  trabalho.FCDSRede = &pCDSRede;
  trabalho.FNomeRede = pNomeRede;
  trabalho.FNomeUsuario = pNomeUsuario;
  trabalho.FUsuario = pUsuario;
  trabalho.FSenha = pSenha;
  // Checked before anything is written: the login refuses a blank password.
  auto vazio = [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; };
  if (vazio(pUsuario) || vazio(pSenha)) throw std::runtime_error("Usuário ou Senha Inválida");

  std::atomic<bool> executando{true};
  bool ok = false;
  // The thread uses this function's locals by reference, so it has to be joined before any way
  // out. ok needs no atomic: it is read only after the join.
  std::thread worker([&] {
    ok = trabalho.Executa();
    executando = false;
  });
  while (executando) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  worker.join();
  // One last pass for events the worker posted just before it finished, such as a final progress
  // text.
  QCoreApplication::processEvents();
  if (!ok) throw std::runtime_error(trabalho.FMsgErro);
  return true;
}

// Drops any fields and rows the dataset had. Cadastra looks up TENANTE, CODIGO, REDE and REDEGRUPO
// by these names, and CamposEmpresa sends most of the others.
void TControleEmpresa::CriaCamposCadastro(qv::data::DataSet& cds) {
  using namespace qv::data;
  cds.Close();
  cds.ClearFieldDefs();
  struct Def {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  } defs[] = {{"CODIGO", ftInteger, 0},       {"FANTASIA", ftString, 80},     {"RAZAO", ftString, 80},
              {"IE", ftString, 20},           {"IM", ftString, 20},           {"CNPJ", ftString, 60},
              {"ENDERECO", ftString, 80},     {"CEP", ftString, 10},          {"NUMERO", ftString, 60},
              {"COMPLEMENTO", ftString, 60},  {"BAIRRO", ftString, 60},       {"CODMUNICIPIO", ftInteger, 0},
              {"RNTRC", ftInteger, 0},        {"UF", ftString, 2},            {"CIDADE", ftString, 60},
              {"TELEFONE", ftString, 20},     {"TIPOIMPOSTO", ftInteger, 0},  {"REGISTROESTADUAL", ftString, 25},
              {"REDE", ftInteger, 0},         {"EMAIL", ftString, 60},        {"TRIBUTACAOPIS", ftFloat, 0},
              {"TRIBUTACAOCOFINS", ftFloat, 0}, {"RESPONSAVEL", ftString, 60}, {"DATAINCLUSAO", ftDate, 0},
              {"TRANSPORTADORA", ftString, 1}, {"RETAGUARDA", ftString, 1},   {"REPRESENTANTE", ftInteger, 0},
              {"TAF", ftString, 12},          {"TIPOEMPRESA", ftInteger, 0},  {"TENANTE", ftInteger, 0},
              {"IR", ftString, 30},           {"NOVA", ftString, 1},          {"REDEGRUPO", ftInteger, 0}};
  for (const auto& d : defs) cds.AddFieldDef(d.nome, d.tipo, d.tamanho);
  cds.CreateDataSet();
}

// Prepares the network dataset the same way, so rows already in it are lost.
void TControleEmpresa::CriaCamposRede(qv::data::DataSet& cds) {
  cds.Close();
  cds.ClearFieldDefs();
  cds.AddFieldDef("CODIGO", qv::data::ftInteger);
  cds.AddFieldDef("DESCRICAO", qv::data::ftString, 100);
  cds.CreateDataSet();
}

}  // namespace qv::app

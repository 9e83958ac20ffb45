#include "engines/core/comp/Integrador.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/Gerador.h"
#include "engines/core/comp/VFPe.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

namespace dfe {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace detail_integrador {

std::string ComBarra(const std::string& v) {
  std::string r = std::string(qv::text::Apara(v));
  if (!r.empty() && r.back() != '/' && r.back() != '\\') r += '/';
  return r;
}

int ParaInteiro(const std::string& s) {
  const std::string t = std::string(qv::text::Apara(s));
  int n = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  return (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) ? -1 : n;
}

std::string Agora(const char* formato) { return dfe::FormatDateTime(formato, dfe::Agora()); }

}  // namespace detail_integrador

using namespace detail_integrador;

// ---- TComandoIntegrador -------------------------------------------------------------------------

TComandoIntegrador::TComandoIntegrador(TIntegrador* AOwner) : FOwner(AOwner) {
#ifdef _WIN32
  FPastaInput = "C:\\Integrador\\Input\\";
  FPastaOutput = "C:\\Integrador\\Output\\";
#else
  FPastaInput = "/Integrador/Input/";
  FPastaOutput = "/Integrador/Output/";
#endif
}

void TComandoIntegrador::SetPastaInput(const std::string& v) { FPastaInput = ComBarra(v); }
void TComandoIntegrador::SetPastaOutput(const std::string& v) { FPastaOutput = ComBarra(v); }

void TComandoIntegrador::Clear() {
  Erro.clear();
  ErroTimeout = false;
  Resposta.clear();
  IntegradorResposta.Clear();
}

void TComandoIntegrador::Backup(const std::string& nomeArquivo, const std::string& conteudo) {
  if (PastaBackup.empty()) return;
  const fs::path pasta = fs::path(PastaBackup) / Agora("yyyymmdd");
  std::error_code ec;
  fs::create_directories(pasta, ec);
  const fs::path copia = pasta / (fs::path(nomeArquivo).stem().string() + ".xml");
  // A copy for the record: its failure is logged and does not stop the request.
  if (!qv::text::GravaInteiro(copia, conteudo) && FOwner) FOwner->DoLog("Backup não gravado: " + copia.string());
}

std::string TComandoIntegrador::CriarArquivo(const std::string& nomeSemExtensao, const std::string& Comando) {
  const std::string tmp = nomeSemExtensao + ".tmp";
  const std::string xml = nomeSemExtensao + ".xml";
  if (FOwner) FOwner->DoLog("Criando arquivo: " + tmp);
  // The Integrador takes the request as it is on disk: one cut short by a full disk is never renamed.
  if (!qv::text::GravaInteiro(tmp, Comando) || !fs::exists(tmp))
    throw EComandoIntegradorException("Erro ao criar o arquivo: " + tmp);
  Backup(xml, Comando);
  if (FOwner) FOwner->DoLog("Renomeando arquivo: " + tmp + " para: " + xml);
  // The Integrador only ever sees a complete ".xml" file: the rename is atomic.
  std::error_code ec;
  fs::rename(tmp, xml, ec);
  if (ec) throw EComandoIntegradorException("Erro ao renomear o arquivo: " + tmp + " para: " + xml);
  return xml;
}

// Takes a request back from the input folder. The rename either wins the file (the Integrador has
// not taken it and never will) or fails (the Integrador has it); a plain delete could not tell.
bool TComandoIntegrador::Retirar(const std::string& arquivo) {
  const std::string retirado = arquivo + ".retirado";
  std::error_code ec;
  fs::rename(arquivo, retirado, ec);
  if (ec) return false;
  fs::remove(retirado, ec);
  return true;
}

bool TComandoIntegrador::ProcurarResposta(int numeroSessao, std::string& resposta) {
  if (FOwner)
    FOwner->DoLog(Agora("dd/mm/yyyy hh:nn:ss") + " - AguardaArqResposta, sessão: " + std::to_string(numeroSessao));
  std::vector<fs::path> arquivos;
  std::error_code ec;
  for (fs::directory_iterator it(FPastaOutput, ec), fim; !ec && it != fim; it.increment(ec))
    if (qv::text::Minusculas(it->path().extension().string()) == ".xml") arquivos.push_back(it->path());
  std::sort(arquivos.begin(), arquivos.end());
  std::this_thread::sleep_for(50ms);
  for (const auto& p : arquivos) {
    std::optional<std::string> lido;
    for (int tentativa = 0; tentativa < 5 && !(lido = qv::text::LeArquivo(p)); ++tentativa)
      std::this_thread::sleep_for(500ms);
    if (!lido || lido->empty()) continue;
    const std::string& texto = *lido;
    Leitor.Arquivo = texto;
    Leitor.Grupo = texto;
    if (Leitor.rExtrai(1, "Identificador").empty()) continue;
    if (ParaInteiro(Leitor.rCampo(dfeConversao::tcStr, "Valor").AsString()) != numeroSessao) continue;
    resposta = std::string(qv::text::Apara(texto));
    fs::remove(p, ec);
    return true;
  }
  return false;
}

std::string TComandoIntegrador::EnviaComando(int numeroSessao, const std::string& Nome, const std::string& Comando,
                                             int TimeOutComando, bool PermitirReenvio) {
  Clear();
  const std::string base = FPastaInput + qv::text::Minusculas(Nome) + "-" + std::to_string(numeroSessao);
  std::string arquivo = CriarArquivo(base, Comando);

  const int segundos = std::max(TimeOutComando > 0 ? TimeOutComando : Timeout, EsperaMinima);
  const auto inicio = std::chrono::steady_clock::now();
  const auto limite = inicio + std::chrono::seconds(segundos);
  auto proximaVerificacao = inicio + 5s;
  std::string resposta;
  bool achou = ProcurarResposta(numeroSessao, resposta);
  while (!achou && std::chrono::steady_clock::now() < limite) {
    std::this_thread::sleep_for(100ms);
    achou = ProcurarResposta(numeroSessao, resposta);
    if (achou) break;
    if (PermitirReenvio && std::chrono::steady_clock::now() >= proximaVerificacao) {
      proximaVerificacao = std::chrono::steady_clock::now() + 5s;
      if (fs::exists(arquivo) && Retirar(arquivo)) {
        if (FOwner) FOwner->DoLog("Apagando arquivo não processado: " + arquivo);
        arquivo = CriarArquivo(base + "-" + Agora("hhnnss"), Comando);
      }
    }
  }
  if (fs::exists(arquivo) && Retirar(arquivo))
    if (FOwner) FOwner->DoLog("Apagando arquivo: " + arquivo);

  if (!achou) {
    ErroTimeout = true;
    throw EComandoIntegradorException("Sem Resposta do Integrador");
  }

  Backup(Nome + "-resposta-" + std::to_string(numeroSessao) + ".xml", resposta);
  if (FOwner) FOwner->DoLog("RespostaIntegrador: " + resposta);
  Resposta = resposta;
  IntegradorResposta.LerResposta(resposta);

  if (IntegradorResposta.Codigo == "EE") return resposta;
  Leitor.Arquivo = resposta;
  Leitor.Grupo = resposta;
  std::string carga = Leitor.rCampo(dfeConversao::tcStr, "retorno").AsString();
  if (carga.empty()) carga = Leitor.rCampo(dfeConversao::tcStr, "Resposta").AsString();
  Erro = Leitor.rCampo(dfeConversao::tcStr, "Erro").AsString();
  if (carga.empty() && Erro.empty()) carga = resposta;
  return carga;
}

// ---- TIntegrador ----------------------------------------------------------------------------

TIntegrador::TIntegrador()
    : FGerador(std::make_unique<TGerador>()),
      FComandoIntegrador(std::make_unique<TComandoIntegrador>(this)),
      FParametro(std::make_unique<TParametro>(*FGerador)),
      FMetodo(std::make_unique<TMetodo>(*FGerador)) {
  Clear();
}

TIntegrador::~TIntegrador() = default;

void TIntegrador::Clear() {
  FNumeroSessao = 0;
  NomeMetodo.clear();
  NomeComponente.clear();
  FParametros.clear();
}

void TIntegrador::SetNomeMetodo(const std::string& ANomeMetodo, bool Homologacao) {
  NomeMetodo = Homologacao ? "H" + ANomeMetodo : ANomeMetodo;
}

int TIntegrador::GerarNumeroSessao() {
  static std::mt19937 gerador{std::random_device{}()};
  std::uniform_int_distribution<int> dist(0, 999998);
  const int sorteado = dist(gerador);
  FNumeroSessao = sorteado;
  if (OnGetNumeroSessao) OnGetNumeroSessao(FNumeroSessao);
  if (FNumeroSessao < 1) FNumeroSessao = sorteado;
  return FNumeroSessao;
}

void TIntegrador::DoLog(const std::string& AString) {
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(AString, tratado);
  if (tratado || ArqLOG.empty()) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count() % 1000;
  char milis[8];
  std::snprintf(milis, sizeof milis, "%03d", static_cast<int>(ms));
  std::ofstream out(ArqLOG, std::ios::binary | std::ios::app);
  out << Agora("dd/mm/yy hh:nn:ss") << ":" << milis << " - " << AString << "\r\n";
}

std::string TIntegrador::Enviar(bool AdicionarNumeroSessao) {
  FRespostas.clear();
  FComandoIntegrador->Clear();
  const int sessao = GerarNumeroSessao();
  if (AdicionarNumeroSessao) {
    // A repeated send replaces the session of the previous one.
    std::erase_if(FParametros, [](const std::string& p) { return p.starts_with("numeroSessao="); });
    FParametros.insert(FParametros.begin(), "numeroSessao=" + std::to_string(sessao));
  }

  TGerador& g = *FGerador;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  g.Opcoes.IdentarXML = false;
  g.Opcoes.RetirarAcentos = true;
  FMetodo->AdicionarParametros = true;
  FMetodo->GerarMetodo(sessao, NomeComponente, NomeMetodo);
  for (const auto& linha : FParametros) {
    const auto eq = linha.find('=');
    const std::string nome = linha.substr(0, eq);
    const std::string valor = eq == std::string::npos ? std::string() : linha.substr(eq + 1);
    FParametro->GerarParametro(nome, valor, dfeConversao::tcStr, valor.find("<![CDATA[") == std::string::npos);
  }
  FMetodo->FinalizarMetodo();
  const std::string request = g.ArquivoFormatoXML;

  if (NomeMetodo.empty()) {
    DoLog("EIntegradorException: NomeMetodo não definido");
    throw EIntegradorException("NomeMetodo não definido");
  }
  const std::string nomeComando = NomeMetodo + "-" + Agora("yyyymmddhhnnss");
  DoLog("Sessão: " + std::to_string(sessao) + ", Dados: " + request);
  std::string carga;
  try {
    carga = FComandoIntegrador->EnviaComando(sessao, nomeComando, request, 0);
  } catch (const EComandoIntegradorException& e) {
    DoLog(std::string("EComandoIntegradorException: ") + e.what());
    throw;
  }
  DoLog("Sessão: " + std::to_string(sessao) + ", Resposta: " + carga);
  if (carga.empty()) {
    const std::string msg = FComandoIntegrador->Erro.empty() ? "Sem resposta do Integrador" : FComandoIntegrador->Erro;
    DoLog("EIntegradorException: " + msg);
    throw EIntegradorException(msg);
  }
  if (carga.starts_with("\\\"")) carga.erase(0, 2);
  std::size_t ini = 0;
  while (true) {
    const auto p = carga.find('|', ini);
    FRespostas.push_back(carga.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
    if (p == std::string::npos) break;
    ini = p + 1;
  }
  return carga;
}

namespace detail_integrador {
// The validator's access key is a credential: the log line shows the request without it.
std::string SemChaveValidador(std::string request) {
  const std::string marca = "<Nome>chaveAcessoValidador</Nome><Valor>";
  const auto ini = request.find(marca);
  if (ini == std::string::npos) return request;
  const auto valor = ini + marca.size();
  const auto fim = request.find("</Valor>", valor);
  if (fim != std::string::npos && fim > valor) request.replace(valor, fim - valor, "****");
  return request;
}
}  // namespace detail_integrador

std::string TIntegrador::ComandoPagamento(const std::string& nome, const std::string& request) {
  DoLog(nome + "( " + SemChaveValidador(request) + " )");
  try {
    // A payment taken late by the Integrador must not be charged twice: no re-submission.
    return FComandoIntegrador->EnviaComando(FNumeroSessao, nome, request, 0, false);
  } catch (const EComandoIntegradorException& e) {
    DoLog(std::string("EComandoIntegradorException: ") + e.what());
    throw;
  }
}

std::unique_ptr<TRespostaPagamento> TIntegrador::EnviarPagamento(TEnviarPagamento& Pagamento) {
  auto r = std::make_unique<TRespostaPagamento>();
  Pagamento.Identificador = GerarNumeroSessao();
  ComandoPagamento("EnviarPagamento", Pagamento.AsXMLString());
  r->SetXML(FComandoIntegrador->Resposta);
  return r;
}

std::unique_ptr<TRespostaStatusPagamento> TIntegrador::EnviarStatusPagamento(TStatusPagamento& StatusPagamento) {
  auto r = std::make_unique<TRespostaStatusPagamento>();
  StatusPagamento.Identificador = GerarNumeroSessao();
  ComandoPagamento("EnviarStatusPagamento", StatusPagamento.AsXMLString());
  r->SetXML(FComandoIntegrador->Resposta);
  return r;
}

std::unique_ptr<TRespostaVerificarStatusValidador> TIntegrador::VerificarStatusValidador(
    TVerificarStatusValidador& AVerificarStatusValidador) {
  auto r = std::make_unique<TRespostaVerificarStatusValidador>();
  AVerificarStatusValidador.Identificador = GerarNumeroSessao();
  ComandoPagamento("VerificarStatusValidador", AVerificarStatusValidador.AsXMLString());
  r->SetXML(FComandoIntegrador->Resposta);
  return r;
}

std::unique_ptr<TRetornoRespostaFiscal> TIntegrador::RespostaFiscal(TRespostaFiscal& ARespostaFiscal) {
  auto r = std::make_unique<TRetornoRespostaFiscal>();
  ARespostaFiscal.Identificador = GerarNumeroSessao();
  ComandoPagamento("RespostaFiscal", ARespostaFiscal.AsXMLString());
  r->SetXML(FComandoIntegrador->Resposta);
  return r;
}

std::string TIntegrador::ConsultarNumeroSessaoIntegrador(int ANumeroSessao) {
  DoLog("ConsultarNumeroSessaoIntegrador( " + std::to_string(ANumeroSessao) + " )");
  Clear();
  NomeComponente = "ConsultaNumeroSessao";
  NomeMetodo = "numeroSessao";
  FParametros.push_back("numeroSessao=" + std::to_string(ANumeroSessao));
  return Enviar(false);
}

}  // namespace dfe

#include "engines/sat/SATClass.h"

#include "platform/text/Texto.h"

#include <charconv>
#include <filesystem>

namespace sat {

namespace {

const char kForum[] = "https://forum.quorvane.com.br";

int Inteiro(std::string_view s, int padrao = 0) {
  s = qv::text::Apara(s);
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() ? v : padrao;
}

}  // namespace

TSATClass::TSATClass(TDonoSAT& AOwner) : FOwner(AOwner) {}

TSATClass::~TSATClass() { FBiblioteca.Fechar(); }

void TSATClass::ErroNaoImplementado(const std::string& NomeProcedure) const {
  throw ESATErro("Procedure: " + NomeProcedure + " \r\n não implementada para o SAT: " + ModeloStr() +
                     "\r\n\r\nAjude no desenvolvimento do MotorSAT. \r\nAcesse nosso Fórum em: " + kForum);
}

void TSATClass::LoadDLLFunctions() { ErroNaoImplementado("LoadDLLFunctions"); }

void TSATClass::FreeDLLFunctions() { FBiblioteca.Fechar(); }

void TSATClass::BindDLLFunction(const std::string& NomeFuncao, void*& Endereco) {
  if (Endereco) return;
  const std::string& nome = FOwner.NomeDLL();
  const std::filesystem::path caminho(nome);
  std::error_code ec;
  if (caminho.has_parent_path() && !std::filesystem::exists(caminho, ec))
    throw ESATErro("Arquivo não encontrado: " + nome);
  if (FBiblioteca.Abrir(nome)) Endereco = FBiblioteca.Simbolo(NomeFuncao);
  if (!Endereco) throw ESATErro("Erro ao carregar a função: " + NomeFuncao + " na Biblioteca: " + nome);
}

void TSATClass::Inicializar() { LoadDLLFunctions(); }
void TSATClass::DesInicializar() { FreeDLLFunctions(); }

std::string TSATClass::AssociarAssinatura(const std::string&, const std::string&) {
  ErroNaoImplementado("AssociarAssinatura");
}
std::string TSATClass::AtivarSAT(int, const std::string&, int) { ErroNaoImplementado("AtivarSAT"); }
std::string TSATClass::AtualizarSoftwareSAT() { ErroNaoImplementado("AtualizarSoftwareSAT"); }
std::string TSATClass::BloquearSAT() { ErroNaoImplementado("BloquearSAT"); }
std::string TSATClass::CancelarUltimaVenda(const std::string&, const std::string&) {
  ErroNaoImplementado("CancelarUltimaVenda");
}
std::string TSATClass::ComunicarCertificadoICPBRASIL(const std::string&) {
  ErroNaoImplementado("ComunicarCertificadoICPBRASIL");
}
std::string TSATClass::ConfigurarInterfaceDeRede(const std::string&) {
  ErroNaoImplementado("ConfigurarInterfaceDeRede");
}
std::string TSATClass::ConsultarNumeroSessao(int) { ErroNaoImplementado("ConsultarNumeroSessao"); }
std::string TSATClass::ConsultarSAT() { ErroNaoImplementado("ConsultarSAT"); }
std::string TSATClass::ConsultarStatusOperacional() { ErroNaoImplementado("ConsultarStatusOperacional"); }
std::string TSATClass::DesbloquearSAT() { ErroNaoImplementado("DesbloquearSAT"); }
std::string TSATClass::EnviarDadosVenda(const std::string&) { ErroNaoImplementado("EnviarDadosVenda"); }
std::string TSATClass::ExtrairLogs() { ErroNaoImplementado("ExtrairLogs"); }
std::string TSATClass::TesteFimAFim(const std::string&) { ErroNaoImplementado("TesteFimAFim"); }
std::string TSATClass::TrocarCodigoDeAtivacao(const std::string&, int, const std::string&) {
  ErroNaoImplementado("TrocarCodigoDeAtivacao");
}
std::string TSATClass::ConsultarUltimaSessaoFiscal() { ErroNaoImplementado("ConsultarUltimaSessaoFiscal"); }

void TSATResposta::Clear() {
  numeroSessao = codigoDeRetorno = codigoDeErro = codigoSEFAZ = 0;
  mensagemRetorno.clear();
  mensagemSEFAZ.clear();
  RetornoLst.clear();
  FRetornoStr.clear();
}

void TSATResposta::SetRetornoStr(const std::string& AValue) {
  Clear();
  FRetornoStr = AValue;
  if (!AValue.empty()) {
    std::size_t inicio = 0;
    for (;;) {
      const std::size_t barra = AValue.find('|', inicio);
      RetornoLst.push_back(AValue.substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio));
      if (barra == std::string::npos) break;
      inicio = barra + 1;
    }
  }
  const std::size_t n = RetornoLst.size();
  if (n > 1) {
    numeroSessao = Inteiro(RetornoLst[0]);
    codigoDeRetorno = Inteiro(RetornoLst[1]);
  }
  std::size_t k = 2;
  if (n > 2) {
    const std::string_view erro = qv::text::Apara(RetornoLst[2]);
    if (erro.size() == 4 && qv::text::TodosDigitos(erro)) {
      codigoDeErro = Inteiro(erro);
      k = 3;
    }
  }
  if (n > k + 2) {
    mensagemRetorno = std::string(qv::text::Apara(RetornoLst[k]));
    codigoSEFAZ = Inteiro(RetornoLst[k + 1]);
    mensagemSEFAZ = std::string(qv::text::Apara(RetornoLst[k + 2]));
  } else {
    mensagemRetorno = AValue;
  }
}

namespace {
template <class E, std::size_t N>
std::string ParaTexto(E t, const char* const (&textos)[N]) {
  const auto i = static_cast<std::size_t>(t);
  return i < N ? textos[i] : std::string();
}
template <class E, std::size_t N>
E DeTexto(bool& ok, const std::string& s, const char* const (&textos)[N]) {
  ok = false;
  E r = static_cast<E>(0);
  for (std::size_t i = 0; i < N; ++i)
    if (qv::text::IguaisSemCaixa(s, textos[i])) {
      ok = true;
      r = static_cast<E>(i);
    }
  return r;
}
const char* const kStatusLan[] = {"CONECTADO", "NAO_CONECTADO"};
const char* const kNivelBateria[] = {"ALTO", "MEDIO", "BAIXO"};
const char* const kEstadoOperacao[] = {"DESBLOQUEADO", "BLOQUEIO_SEFAZ", "BLOQUEIO_CONTRIBUINTE",
                                       "BLOQUEIO_AUTONOMO", "BLOQUEIO_DESATIVACAO"};
}  // namespace

std::string StatusLanToStr(TSATStatusLan t) { return ParaTexto(t, kStatusLan); }
TSATStatusLan StrToStatusLan(bool&, const std::string& s) {
  return qv::text::Maiusculas(s) == "CONECTADO" ? lanCONECTADO : lanNAO_CONECTADO;
}
std::string NivelBateriaToStr(TSATNivelBateria t) { return ParaTexto(t, kNivelBateria); }
TSATNivelBateria StrToNivelBateria(bool& ok, const std::string& s) {
  return DeTexto<TSATNivelBateria>(ok, s, kNivelBateria);
}
std::string EstadoOperacaoToStr(TSATEstadoOperacao t) { return ParaTexto(t, kEstadoOperacao); }
TSATEstadoOperacao StrToEstadoOperacao(bool& ok, const std::string& s) {
  return DeTexto<TSATEstadoOperacao>(ok, s, kEstadoOperacao);
}

}  // namespace sat

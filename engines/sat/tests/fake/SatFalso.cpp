// A SAT device stand-in, loaded by the tests exactly as a maker's library is: the sixteen
// functions of the device interface, exported by name, plus control entry points the tests reach
// through dlsym. It records every call with its arguments as received and answers from a script;
// it never builds a CF-e (the coupons it returns are the hand-made fixture files).
//
// Built three times: complete, without "ConsultarUltimaSessaoFiscal" (QV_SAT_SEM_ULTIMA_SESSAO) and
// without "BloquearSAT" (QV_SAT_SEM_BLOQUEAR).
//
// Answer templates (UTF-8): {sessao} is the session received, {estranha} the foreign session set by
// qvsat_sessao_estranha, {base64:FILE} the Base64 of a file. A template that starts with {nulo}
// returns a null pointer, {espera:MS} waits first, {cp1252} sends the bytes in Windows-1252.

#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// C linkage keeps each name unmangled, so dlsym finds it as written, and the default visibility
// exports it even when the library is built with hidden symbols.
#define QV_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

// One call as received, with its arguments as text in the order of the function's parameters, the
// session first.
struct Chamada {
  std::string funcao;
  std::vector<std::string> argumentos;
};

struct Estado {
  std::vector<Chamada> chamadas;
  // Per function, the scripted answers still to be given. Each is used once, from the front, and
  // an empty queue means the default answer.
  std::map<std::string, std::deque<std::string>> roteiro;
  std::map<int, std::string> porSessao;  // the last answer of each session, as the device keeps it
  int estranha = 123;
  int camposStatus = 27;
  // Owns the bytes behind the pointer last returned, so a caller must copy an answer before its
  // next call.
  std::string resposta;
};

Estado& E() {
  static Estado e;
  return e;
}

// Every 3 bytes become 4 characters. The casts to an unsigned byte matter: a negative char would
// spread its sign bits over the neighbouring bytes.
std::string Base64(const std::string& b) {
  static const char t[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((b.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < b.size(); i += 3) {
    const std::uint32_t v = (std::uint8_t(b[i]) << 16) | (std::uint8_t(b[i + 1]) << 8) | std::uint8_t(b[i + 2]);
    out += t[v >> 18];
    out += t[(v >> 12) & 63];
    out += t[(v >> 6) & 63];
    out += t[v & 63];
  }
  // One or two bytes are left over. One byte gives two characters and "==": "M" (0x4D) gives
  // indexes 19 and 16, so "TQ==". Two bytes give three characters and a single "=".
  if (i < b.size()) {
    std::uint32_t v = std::uint8_t(b[i]) << 16;
    if (i + 1 < b.size()) v |= std::uint8_t(b[i + 1]) << 8;
    out += t[v >> 18];
    out += t[(v >> 12) & 63];
    out += i + 1 < b.size() ? t[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Read in binary so that the bytes are encoded unchanged; a file that cannot be opened gives an
// empty string.
std::string Arquivo(const std::string& nome) {
  std::ifstream in(nome, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Latin-1 range only: what the tests' accented words need.
std::string ParaCp1252(const std::string& u) {
  std::string out;
  for (std::size_t i = 0; i < u.size(); ++i) {
    const auto c = std::uint8_t(u[i]);
    if (c >= 0xC2 && c <= 0xC3 && i + 1 < u.size()) {
      // Joins the two UTF-8 bytes into one: "ç" is C3 A7, so (3 << 6) | 0x27 = 0xE7. Other bytes
      // are copied as they are.
      out += char(((c & 0x1F) << 6) | (std::uint8_t(u[++i]) & 0x3F));
    } else {
      out += char(c);
    }
  }
  return out;
}

// Tests for a marker and removes it in one step; the text is untouched when the marker is not at
// its start.
bool TiraPrefixo(std::string& s, const std::string& p) {
  if (s.compare(0, p.size(), p) != 0) return false;
  s.erase(0, p.size());
  return true;
}

void Substitui(std::string& s, const std::string& de, const std::string& para) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not expanded again.
  for (std::size_t p = 0; (p = s.find(de, p)) != std::string::npos; p += para.size()) s.replace(p, de.size(), para);
}

std::string Expande(std::string t, int sessao, int estranha) {
  Substitui(t, "{sessao}", std::to_string(sessao));
  Substitui(t, "{estranha}", std::to_string(estranha));
  // The 8 is the length of "{base64:", and the file name runs from there to the closing brace.
  // Base64 text holds no brace, so searching from the start again cannot find a marker inside
  // inserted data.
  for (std::size_t p; (p = t.find("{base64:")) != std::string::npos;) {
    const std::size_t f = t.find('}', p);
    t.replace(p, f - p + 1, Base64(Arquivo(t.substr(p + 8, f - p - 8))));
  }
  return t;
}

// The fixed text gives 22 fields and the tail 5, which makes 27. With `campos` at 28 or more, one
// further field goes in between as the 23rd and moves the last five along by one.
std::string StatusPadrao(int sessao, int campos) {
  std::string s = std::to_string(sessao) +
                  "|10000|0000|Resposta com Sucesso|0|900000102|DHCP|192.168.0.10|00:11:22:33:44:55|255.255.255.0|"
                  "192.168.0.1|8.8.8.8|8.8.4.4|CONECTADO|ALTO|4 GB|100 MB|20240625143005|01.00.00|0.08|"
                  "35240611222333000181599000001020001234567890|000000000000000000000000000000000000000000000";
  if (campos >= 28) s += "|999999999999999999999999999999999999999999999";
  s += "|20240625143005|20240625140000|20230101|20280101|DESBLOQUEADO";
  return s;
}

std::string Padrao(const std::string& funcao, int sessao) {
  static const std::map<std::string, std::string> codigos = {
      {"AtivarSAT", "04000"},           {"ComunicarCertificadoICPBRASIL", "05000"},
      {"EnviarDadosVenda", "06000"},    {"CancelarUltimaVenda", "07000"},
      {"ConsultarSAT", "08000"},        {"TesteFimAFim", "09000"},
      {"ConfigurarInterfaceDeRede", "12000"}, {"AssociarAssinatura", "13000"},
      {"AtualizarSoftwareSAT", "14000"}, {"ExtrairLogs", "15000"},
      {"BloquearSAT", "16000"},         {"DesbloquearSAT", "17000"},
      {"TrocarCodigoDeAtivacao", "18000"}, {"ConsultarUltimaSessaoFiscal", "06000"}};
  // Reads the shared state without locking, because Responde already holds the mutex when it calls
  // here.
  if (funcao == "ConsultarStatusOperacional") return StatusPadrao(sessao, E().camposStatus);
  const auto c = codigos.find(funcao);
  // For session 42, ConsultarSAT gives "42|08000|0000|Sucesso|0||".
  return std::to_string(sessao) + "|" + (c == codigos.end() ? "00000" : c->second) + "|0000|Sucesso|0||";
}

// Guards the shared state while a call is answered, a script is added or everything is reset.
std::mutex trava;

// Records the call and gives its answer: the next scripted one, else the default.
const char* Responde(const std::string& funcao, int sessao, std::vector<std::string> argumentos) {
  // A unique_lock, because the wait below has to release the mutex and take it again.
  std::unique_lock lock(trava);
  Estado& e = E();
  // Recorded before an answer is chosen, so calls answered with null or after a wait are counted
  // too.
  e.chamadas.push_back({funcao, std::move(argumentos)});
  std::string t;
  auto& fila = e.roteiro[funcao];
  const bool roteirizada = !fila.empty();
  if (roteirizada) {
    t = fila.front();
    fila.pop_front();
  } else if (funcao == "ConsultarNumeroSessao") {
    // Index 2 is the session asked about, after the call's own session and the activation code. It
    // was recorded as text and is turned back into a number here.
    const int procurada = std::stoi(e.chamadas.back().argumentos[2]);
    const auto p = e.porSessao.find(procurada);
    if (p != e.porSessao.end()) {
      // Copied into the shared buffer, so the pointer returned does not depend on the map's entry,
      // which a later call may overwrite.
      e.resposta = p->second;
      return e.resposta.c_str();
    }
    t = "{sessao}|11003|Sessão não existe|0|";
  } else {
    t = Padrao(funcao, sessao);
  }
  // The markers are looked for in a fixed order: {nulo}, {espera:MS}, {cp1252}. A template that
  // waits and then sends Windows-1252 must name them in that order. A null answer leaves here, so
  // nothing new is held for the session.
  if (TiraPrefixo(t, "{nulo}")) return nullptr;
  if (TiraPrefixo(t, "{espera:")) {
    const std::size_t f = t.find('}');
    const int ms = std::stoi(t.substr(0, f));
    t.erase(0, f + 1);
    // Released during the wait so that calls from other threads are still recorded and answered.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    lock.lock();
  }
  const bool cp1252 = TiraPrefixo(t, "{cp1252}");
  // With session 42 and foreign session 123, "{estranha}|06000" is returned as "123|06000" but
  // held as "42|06000", which a later ConsultarNumeroSessao for 42 then finds.
  std::string r = Expande(t, sessao, e.estranha);
  // What the device holds for this session is its real answer, whatever answer got mixed up on the way.
  if (funcao != "ConsultarNumeroSessao") e.porSessao[sessao] = Expande(t, sessao, sessao);
  // Only the returned copy is converted; the one held for the session stays in UTF-8.
  e.resposta = cp1252 ? ParaCp1252(r) : r;
  return e.resposta.c_str();
}

// A null argument is recorded as "(nulo)", so a test can tell it from an empty string.
std::string S(const char* p) { return p ? p : "(nulo)"; }
std::string I(int v) { return std::to_string(v); }

}  // namespace

// Control entry points.
QV_EXPORTA void qvsat_reiniciar() {
  std::lock_guard lock(trava);
  // Also restores the defaults: foreign session 123 and 27 status fields.
  E() = Estado();
}
QV_EXPORTA void qvsat_programar(const char* funcao, const char* modelo) {
  std::lock_guard lock(trava);
  // Added at the back, so several scripted answers of one function come out in the order they were
  // programmed.
  E().roteiro[funcao].push_back(modelo);
}
QV_EXPORTA void qvsat_sessao_estranha(int sessao) { E().estranha = sessao; }
QV_EXPORTA void qvsat_campos_status(int campos) { E().camposStatus = campos; }
QV_EXPORTA int qvsat_chamadas() { return static_cast<int>(E().chamadas.size()); }
// The pointer leads into the recorded call; copy the text before the next device call or a reset.
QV_EXPORTA const char* qvsat_chamada_funcao(int i) { return E().chamadas.at(i).funcao.c_str(); }
QV_EXPORTA int qvsat_chamada_argumentos(int i) { return static_cast<int>(E().chamadas.at(i).argumentos.size()); }
QV_EXPORTA const char* qvsat_chamada_argumento(int i, int j) { return E().chamadas.at(i).argumentos.at(j).c_str(); }

// The device interface.
QV_EXPORTA const char* AssociarAssinatura(int s, const char* c, const char* cnpj, const char* ass) {
  return Responde("AssociarAssinatura", s, {I(s), S(c), S(cnpj), S(ass)});
}
QV_EXPORTA const char* AtivarSAT(int s, int sub, const char* c, const char* cnpj, int uf) {
  return Responde("AtivarSAT", s, {I(s), I(sub), S(c), S(cnpj), I(uf)});
}
QV_EXPORTA const char* AtualizarSoftwareSAT(int s, const char* c) {
  return Responde("AtualizarSoftwareSAT", s, {I(s), S(c)});
}
#ifndef QV_SAT_SEM_BLOQUEAR
// In the build without it the symbol does not exist at all, so looking it up by name fails.
QV_EXPORTA const char* BloquearSAT(int s, const char* c) { return Responde("BloquearSAT", s, {I(s), S(c)}); }
#endif
QV_EXPORTA const char* CancelarUltimaVenda(int s, const char* c, const char* chave, const char* dados) {
  return Responde("CancelarUltimaVenda", s, {I(s), S(c), S(chave), S(dados)});
}
QV_EXPORTA const char* ComunicarCertificadoICPBRASIL(int s, const char* c, const char* cert) {
  return Responde("ComunicarCertificadoICPBRASIL", s, {I(s), S(c), S(cert)});
}
QV_EXPORTA const char* ConfigurarInterfaceDeRede(int s, const char* c, const char* dados) {
  return Responde("ConfigurarInterfaceDeRede", s, {I(s), S(c), S(dados)});
}
QV_EXPORTA const char* ConsultarNumeroSessao(int s, const char* c, int n) {
  // The number asked about must stay third in this list, because Responde reads it by position.
  return Responde("ConsultarNumeroSessao", s, {I(s), S(c), I(n)});
}
QV_EXPORTA const char* ConsultarSAT(int s) { return Responde("ConsultarSAT", s, {I(s)}); }
QV_EXPORTA const char* ConsultarStatusOperacional(int s, const char* c) {
  return Responde("ConsultarStatusOperacional", s, {I(s), S(c)});
}
QV_EXPORTA const char* DesbloquearSAT(int s, const char* c) { return Responde("DesbloquearSAT", s, {I(s), S(c)}); }
QV_EXPORTA const char* EnviarDadosVenda(int s, const char* c, const char* dados) {
  return Responde("EnviarDadosVenda", s, {I(s), S(c), S(dados)});
}
QV_EXPORTA const char* ExtrairLogs(int s, const char* c) { return Responde("ExtrairLogs", s, {I(s), S(c)}); }
QV_EXPORTA const char* TesteFimAFim(int s, const char* c, const char* dados) {
  return Responde("TesteFimAFim", s, {I(s), S(c), S(dados)});
}
QV_EXPORTA const char* TrocarCodigoDeAtivacao(int s, const char* c, int op, const char* novo, const char* conf) {
  return Responde("TrocarCodigoDeAtivacao", s, {I(s), S(c), I(op), S(novo), S(conf)});
}
#ifndef QV_SAT_SEM_ULTIMA_SESSAO
QV_EXPORTA const char* ConsultarUltimaSessaoFiscal(int s, const char* c) {
  return Responde("ConsultarUltimaSessaoFiscal", s, {I(s), S(c)});
}
#endif

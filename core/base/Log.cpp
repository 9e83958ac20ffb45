#include "core/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/data/Relogio.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

namespace qv::core {

namespace detail_log {

struct Estado {
  std::mutex trava;
  std::string usuario;
  bool geraLogBanco = false;
  std::function<DateTime()> relogio;
};

Estado& Global() {
  static Estado e;
  return e;
}

constexpr const char* kMascara = "'***'";

bool NomeSensivel(std::string_view nome) {
  for (const char* s : {"senha", "password", "passwd", "token", "secret"})
    if (qv::text::ContemSemCaixa(nome, s)) return true;
  return false;
}

// Splits "a, 'b,c', f(x, y)" at the top-level commas, keeping each piece's exact text.
std::vector<std::string> SeparaLista(std::string_view lista) {
  std::vector<std::string> partes;
  int nivel = 0;
  bool aspas = false;
  std::size_t ini = 0;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const char c = lista[i];
    if (aspas) {
      if (c == '\'') aspas = false;  // a doubled quote closes and reopens: same result
      continue;
    }
    if (c == '\'') aspas = true;
    else if (c == '(') ++nivel;
    else if (c == ')') --nivel;
    else if (c == ',' && nivel == 0) {
      partes.emplace_back(lista.substr(ini, i - ini));
      ini = i + 1;
    }
  }
  partes.emplace_back(lista.substr(ini));
  return partes;
}

// End of the parenthesised list that opens at `abre` (index of '('), or npos.
std::size_t FechaParenteses(std::string_view t, std::size_t abre) {
  int nivel = 0;
  bool aspas = false;
  for (std::size_t i = abre; i < t.size(); ++i) {
    const char c = t[i];
    if (aspas) {
      if (c == '\'') aspas = false;
      continue;
    }
    if (c == '\'') aspas = true;
    else if (c == '(') ++nivel;
    else if (c == ')' && --nivel == 0) return i;
  }
  return std::string_view::npos;
}

std::size_t ProcuraSemCaixa(std::string_view t, std::string_view palavra, std::size_t de) {
  for (std::size_t i = de; i + palavra.size() <= t.size(); ++i) {
    bool ok = true;
    for (std::size_t k = 0; k < palavra.size() && ok; ++k) {
      char c = t[i + k];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      ok = c == palavra[k];
    }
    if (ok) return i;
  }
  return std::string_view::npos;
}

bool Palavra(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool Branco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The end of the value that opens at `i` after a sensitive name's operator: a quoted text ('' inside
// quotes, \x inside double quotes), else a run up to a blank, ",", ";", ")" or "}"; npos for none.
std::size_t FimDoValor(std::string_view t, std::size_t i) {
  if (i >= t.size()) return std::string_view::npos;
  if (t[i] == '\'') {
    // An unclosed text still ends at the last doubled quote, whose first half closes it.
    std::size_t ultimoPar = std::string_view::npos;
    for (std::size_t k = i + 1; k < t.size(); ++k) {
      if (t[k] != '\'') continue;
      if (k + 1 < t.size() && t[k + 1] == '\'') {
        ultimoPar = k;
        ++k;
        continue;
      }
      return k + 1;
    }
    if (ultimoPar != std::string_view::npos) return ultimoPar + 1;
  } else if (t[i] == '"') {
    for (std::size_t k = i + 1; k < t.size(); ++k) {
      if (t[k] == '"') return k + 1;
      if (t[k] == '\\') {
        if (k + 1 >= t.size() || t[k + 1] == '\n') break;
        ++k;
      }
    }
  }
  std::size_t k = i;
  while (k < t.size() && !Branco(t[k]) && t[k] != ',' && t[k] != ';' && t[k] != ')' && t[k] != '}') ++k;
  return k > i ? k : std::string_view::npos;
}

// The values given to names that hold a secret ("senha = 'x'", "token: \"y\"", "password=z", a JSON
// member), masked in one pass over the text: each run of name characters is looked at once, so a line of
// any length costs its length (a pattern tried at every start position took minutes over 16 KiB of one
// letter).
std::string RedigeAtribuicoes(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  std::size_t copiado = 0;
  std::size_t i = 0;
  while (i < t.size()) {
    if (!Palavra(t[i]) && t[i] != '.') {
      ++i;
      continue;
    }
    std::size_t fim = i;
    while (fim < t.size() && (Palavra(t[fim]) || t[fim] == '.')) ++fim;
    // The name's last part (after its last dot) holds the sensitive word: "usuario.senha_nova".
    std::size_t parte = fim;
    while (parte > i && t[parte - 1] != '.') --parte;
    std::size_t k = fim;
    bool atribui = false;
    if (NomeSensivel(t.substr(parte, fim - parte))) {
      if (k < t.size() && t[k] == '"') ++k;
      while (k < t.size() && Branco(t[k])) ++k;
      if (t.substr(k).starts_with("<>") || t.substr(k).starts_with("!=")) k += 2, atribui = true;
      else if (k < t.size() && (t[k] == '=' || t[k] == ':')) ++k, atribui = true;
    }
    if (atribui) {
      while (k < t.size() && Branco(t[k])) ++k;
      if (const std::size_t valor = FimDoValor(t, k); valor != std::string_view::npos) {
        out.append(t.substr(copiado, k - copiado));
        out += kMascara;
        copiado = i = valor;
        continue;
      }
    }
    i = fim;
  }
  out.append(t.substr(copiado));
  return out;
}

// The values of an INSERT's sensitive columns masked. The text is gone through once: each statement's
// lists are read where they stand and the search goes on after its values, so a text of many statements
// (or of lists that never close) costs its length.
std::string RedigeInserts(std::string texto) {
  std::string out;
  std::size_t copiado = 0;
  std::size_t de = 0;
  for (;;) {
    const std::size_t ins = ProcuraSemCaixa(texto, "INSERT", de);
    if (ins == std::string::npos) break;
    de = ins + 6;
    const std::size_t abreCols = texto.find('(', de);
    if (abreCols == std::string::npos) break;
    const std::size_t fechaCols = FechaParenteses(texto, abreCols);
    if (fechaCols == std::string::npos) break;
    const std::size_t values = ProcuraSemCaixa(texto, "VALUES", fechaCols);
    if (values == std::string::npos) break;
    const std::size_t abreVals = texto.find('(', values);
    if (abreVals == std::string::npos) break;
    const std::size_t fechaVals = FechaParenteses(texto, abreVals);
    if (fechaVals == std::string::npos) break;
    const auto cols = SeparaLista(std::string_view(texto).substr(abreCols + 1, fechaCols - abreCols - 1));
    auto vals = SeparaLista(std::string_view(texto).substr(abreVals + 1, fechaVals - abreVals - 1));
    bool mudou = false;
    for (std::size_t i = 0; i < cols.size() && i < vals.size(); ++i) {
      if (NomeSensivel(cols[i])) {
        vals[i] = std::string(" ") + kMascara;
        mudou = true;
      }
    }
    if (mudou) {
      out.append(texto, copiado, abreVals + 1 - copiado);
      for (std::size_t i = 0; i < vals.size(); ++i) out += (i ? "," : "") + vals[i];
      copiado = fechaVals;
    }
    de = fechaVals;
  }
  if (copiado == 0) return texto;
  out.append(texto, copiado, std::string::npos);
  return out;
}

}  // namespace detail_log

void Log::SetUsuario(std::string nome) {
  std::lock_guard l(detail_log::Global().trava);
  detail_log::Global().usuario = std::move(nome);
}

std::string Log::Usuario() {
  std::lock_guard l(detail_log::Global().trava);
  return detail_log::Global().usuario;
}

void Log::SetGeraLogBanco(bool ligado) {
  std::lock_guard l(detail_log::Global().trava);
  detail_log::Global().geraLogBanco = ligado;
}

bool Log::GeraLogBanco() {
  std::lock_guard l(detail_log::Global().trava);
  return detail_log::Global().geraLogBanco;
}

void Log::SetRelogio(std::function<DateTime()> relogio) {
  std::lock_guard l(detail_log::Global().trava);
  detail_log::Global().relogio = std::move(relogio);
}

DateTime Log::Agora() { return RelogioAgora().agora; }

Log::Relogio Log::RelogioAgora() {
  std::function<DateTime()> r;
  {
    std::lock_guard l(detail_log::Global().trava);
    r = detail_log::Global().relogio;
  }
  if (r) return {r(), false};
  return {DateTime::Agora(), !qv::data::RelogioDaUFEmUso()};
}

std::string_view Log::Prefixo(TLog tipo) {
  switch (tipo) {
    case TSQLExecuta: return "EXEC_";
    case TSQLSelect: return "SELE_";
    case TSQLERRO: return "ERROSQL_";
    case TGeral: return "GERAL_";
    case TTovanel: return "LOG_TOVANEL_";
    case TSQLServico: return "SERVICOS_";
    case TSQLServicoErro: return "ERROSERVICOS_";
  }
  return "GERAL_";
}

std::filesystem::path Log::Arquivo(std::string_view prefixo, const DateTime& quando, bool daMaquina) {
  return qv::os::InstallRoot::Log() /
         (std::string(prefixo) + quando.GetDate().Formata("dd_mm_yyyy") + (daMaquina ? "_MAQUINA" : "") + ".txt");
}

std::string Log::Linha(std::string_view texto, const DateTime& quando, std::string_view usuario) {
  char hora[16];
  const Time t = quando.GetTime();
  std::snprintf(hora, sizeof hora, "%02d:%02d:%02d:%03d", t.Hora(), t.Minuto(), t.Segundo(), t.Milissegundo());
  std::string l = "[" + quando.GetDate().Formata("dd/mm/yyyy") + "][" + hora + "][";
  l += usuario;
  l += "]";
  l += texto;
  return l;
}

std::string Log::Redige(std::string_view texto) {
  return detail_log::RedigeInserts(detail_log::RedigeAtribuicoes(texto));
}

bool Log::Escreve(std::string_view prefixo, std::string_view texto) {
  const Relogio agora = RelogioAgora();
  const auto arquivo = Arquivo(prefixo, agora.agora, agora.daMaquina);
  std::string linha = Linha(Redige(texto), agora.agora, Usuario());
  linha += '\n';
  std::error_code ec;
  std::filesystem::create_directories(arquivo.parent_path(), ec);
  // Logs hold personal data: readable by the user only. O_APPEND keeps lines of concurrent writers whole.
  const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const ssize_t n = ::write(fd, linha.data(), linha.size());
  ::close(fd);
  return n == static_cast<ssize_t>(linha.size());
}

}  // namespace qv::core

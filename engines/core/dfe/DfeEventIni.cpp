#include "engines/core/dfe/DfeEventIni.h"

#include "engines/core/dfe/DfeIniForm.h"
#include "engines/core/dfe/DfeKind.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace dfe {

namespace {

std::string TextoIni(const std::string& entrada) {
  if (entrada.find('\n') != std::string::npos || entrada.find('[') != std::string::npos) return entrada;
  return qv::text::LeArquivo(entrada).value_or(entrada);
}

}  // namespace

DfeEventIni::DfeEventIni(const std::string& textoOuArquivo) {
  std::istringstream in(TextoIni(textoOuArquivo));
  std::string linha, secao;
  while (std::getline(in, linha)) {
    linha = std::string(qv::text::Apara(linha));
    if (linha.empty() || linha[0] == ';' || linha[0] == '#') continue;
    if (linha.front() == '[' && linha.back() == ']') {
      secao = qv::text::Maiusculas(std::string(qv::text::Apara(linha.substr(1, linha.size() - 2))));
      secoes_[secao];
      continue;
    }
    const std::size_t igual = linha.find('=');
    if (igual == std::string::npos) continue;
    secoes_[secao][qv::text::Maiusculas(std::string(qv::text::Apara(linha.substr(0, igual))))] =
        std::string(qv::text::Apara(linha.substr(igual + 1)));
  }
}

bool DfeEventIni::TemSecao(const std::string& s) const { return secoes_.count(qv::text::Maiusculas(s)) > 0; }

std::string DfeEventIni::Ler(const std::string& s, const std::string& chave, const std::string& padrao) const {
  const auto is = secoes_.find(qv::text::Maiusculas(s));
  if (is == secoes_.end()) return padrao;
  const auto ic = is->second.find(qv::text::Maiusculas(chave));
  return ic == is->second.end() ? padrao : ic->second;
}

std::int64_t DfeEventIni::Inteiro(const std::string& s, const std::string& chave, std::int64_t padrao) const {
  const std::string t = Ler(s, chave);
  std::int64_t v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() ? v : padrao;
}

double DfeEventIni::Decimal(const std::string& s, const std::string& chave) const {
  return iniForm::LerDecimal(Ler(s, chave), 0);
}

TDateTime DfeEventIni::DataHora(const std::string& s, const std::string& chave) const {
  const std::string t = Ler(s, chave);
  auto parte = [&t](std::size_t pos, std::size_t n, int& v) {
    if (pos + n > t.size()) return false;
    auto r = std::from_chars(t.data() + pos, t.data() + pos + n, v);
    return r.ec == std::errc() && r.ptr == t.data() + pos + n;
  };
  int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
  const bool br = t.size() >= 10 && t[2] == '/';
  const bool ok =
      br ? parte(6, 4, a) && parte(3, 2, m) && parte(0, 2, d) : parte(0, 4, a) && parte(5, 2, m) && parte(8, 2, d);
  if (!ok) return 0;
  if (t.size() >= 16) {
    parte(11, 2, h);
    parte(14, 2, mi);
    parte(17, 2, se);
  }
  TDateTime data = 0, hora = 0;
  if (!TryEncodeDate(a, m, d, data)) return 0;
  if (!TryEncodeTime(h, mi, se, 0, hora)) hora = 0;
  return data + hora;
}

std::int64_t DfeEventIni::IdLote() const { return Inteiro("EVENTO", "idLote", Inteiro("CCE", "idLote", 0)); }

int DfeEventIni::Eventos(const DfeKind& kind,
                         const std::function<void(const std::string& secao, const DfeEventoIniComum& comum)>& evento) const {
  const std::string chaveTag(kind.keyTag);
  int n = 0;
  for (int i = 1; i <= 999; ++i) {
    char sec[16];
    std::snprintf(sec, sizeof sec, "EVENTO%03d", i);
    const std::string chave = Ler(sec, chaveTag, "FIM");
    if (chave.empty() || qv::text::Maiusculas(chave) == "FIM") break;
    DfeEventoIniComum c;
    c.chave = chave;
    c.cOrgao = static_cast<int>(Inteiro(sec, "cOrgao", 0));
    c.CNPJ = Ler(sec, "CNPJ");
    c.dhEvento = DataHora(sec, "dhEvento");
    c.tpEvento = Ler(sec, "tpEvento");
    c.nSeqEvento = static_cast<int>(Inteiro(sec, "nSeqEvento", 1));
    c.versaoEvento = Ler(sec, "versaoEvento", "1.00");
    evento(sec, c);
    ++n;
  }
  return n;
}

}  // namespace dfe

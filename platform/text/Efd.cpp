/*
 * Turns values into EFD field text, reads such fields back, and writes a whole file through a
 * writer that keeps block order and counts. Each line passes through one private method, which
 * checks the fields, sends the line out and updates the totals; the closing records are made from
 * those totals. The writer moves forward only: the index of the next block decides what may still
 * be opened, and blocks passed over are written empty unless dispensed. The calls must run from
 * record 0000 through the blocks to the closing call, after which nothing more is accepted.
 */
#include "platform/text/Efd.h"

#include "platform/text/Documentos.h"
#include "platform/text/Leiaute.h"
#include "platform/text/Numero.h"
#include "platform/text/RegraCampo.h"

#include <algorithm>
#include <cstdio>

namespace qv::text::efd {

// The lists are static because the writer keeps a reference to one for its whole life. '9' must
// stay last: Encerra takes the last index as the point where the ordinary blocks end.
const std::vector<char>& OrdemBlocos(TipoEfd tipo) {
  static const std::vector<char> icms = {'0', 'B', 'C', 'D', 'E', 'G', 'H', 'K', '1', '9'};
  static const std::vector<char> contribuicoes = {'0', 'A', 'C', 'D', 'F', 'I', 'M', 'P', '1', '9'};
  return tipo == TipoEfd::IcmsIpi ? icms : contribuicoes;
}

namespace {

// A plain decimal: optional sign, digits, at most one ".", digits; at least one digit.
bool Simples(std::string_view t, bool& negativo, std::string& inteiro, std::string& fracao) {
  // "5." and ".5" pass, a lone sign or point does not. An exponent also fails, which is what sends
  // "1e2" to LeNumero in Decimal.
  std::size_t i = 0;
  negativo = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
  inteiro.clear();
  fracao.clear();
  bool ponto = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      (ponto ? fracao : inteiro) += c;
    } else if (c == '.' && !ponto) {
      ponto = true;
    } else {
      return false;
    }
  }
  return !inteiro.empty() || !fracao.empty();
}

std::string_view SemBrancos(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

// Rounds on the decimal digits themselves, so a plain text never goes through a binary double.
// "1234.5600" with two places keeps "1234" and "56" and gives "1234,56".
std::string Decimal(std::string_view numero, int casas) {
  if (casas < 0) casas = 0;
  const std::string_view t = SemBrancos(numero);
  bool negativo = false;
  std::string inteiro, fracao;
  if (!Simples(t, negativo, inteiro, fracao)) {
    // Only text that is not a plain decimal gets here; if LeNumero yields a value, it returns to
    // this function through the overload for double.
    const auto v = LeNumero(t);
    if (!v) throw EEfdErro("valor numérico inválido para o arquivo: \"" + std::string(numero) + "\"");
    return Decimal(*v, casas);
  }
  // Round the digits to `casas` places, half away from zero.
  const bool sobe = fracao.size() > static_cast<std::size_t>(casas) && fracao[static_cast<std::size_t>(casas)] >= '5';
  fracao.resize(std::min(fracao.size(), static_cast<std::size_t>(casas)));
  std::string digitos = inteiro + fracao;
  // The fraction is measured from the right, so the split below still holds when a carry adds a
  // digit in front.
  const std::size_t nFracao = fracao.size();
  if (sobe) {
    // Adds one to the last kept digit and carries over nines: "9.995" with two places is held as
    // "999", turns to "000", gains a leading 1 and, split again, gives "10". An empty digit
    // string, as from ".5" with no places, becomes "1" the same way.
    std::size_t k = digitos.size();
    while (k > 0) {
      if (digitos[k - 1] == '9') {
        digitos[k - 1] = '0';
        --k;
      } else {
        ++digitos[k - 1];
        break;
      }
    }
    if (k == 0) digitos.insert(digitos.begin(), '1');
  }
  std::string parteInteira = digitos.substr(0, digitos.size() - nFracao);
  std::string parteFracao = digitos.substr(digitos.size() - nFracao);
  while (!parteFracao.empty() && parteFracao.back() == '0') parteFracao.pop_back();
  const auto primeiro = parteInteira.find_first_not_of('0');
  parteInteira = primeiro == std::string::npos ? "0" : parteInteira.substr(primeiro);
  // Keeps a negative value that rounds to nothing from being written as "-0": "-0.001" with two
  // places gives "0".
  const bool zero = parteInteira == "0" && parteFracao.empty();
  std::string r = (negativo && !zero ? "-" : "") + parteInteira;
  if (!parteFracao.empty()) r += "," + parteFracao;
  return r;
}

// Asks for two places more than wanted and leaves the last rounding to the text overload, so both
// overloads share the same rounding and the same trimming of zeros.
std::string Decimal(double valor, int casas) { return Decimal(NumeroFixo(valor, std::max(casas, 0) + 2), casas); }

std::string DataIso(std::string_view iso) {
  if (iso.empty()) return {};
  // Only the length and the two dashes are tested, and whatever follows the tenth character is
  // dropped: "2026-03-05 10:00" gives "05032026".
  if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-')
    throw EEfdErro("data inválida para o arquivo: \"" + std::string(iso) + "\"");
  return std::string(iso.substr(8, 2)) + std::string(iso.substr(5, 2)) + std::string(iso.substr(0, 4));
}

std::string Data(int ano, int mes, int dia) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d%02d%04d", dia, mes, ano);
  return b;
}

// In UTF-8 "é" is C3 A9 and passes; a character of three bytes is refused at its first byte. A tab
// fails with the other control characters.
bool CampoValido(std::string_view campo) {
  for (std::size_t i = 0; i < campo.size();) {
    const auto c = static_cast<unsigned char>(campo[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F || c == '|') return false;
      ++i;
      continue;
    }
    // Two-byte UTF-8 of U+00A0–U+00FF: C2 A0–BF, C3 80–BF. Anything longer lies beyond Latin-1, and
    // U+0080–U+009F are where the two code pages part.
    if (i + 1 >= campo.size()) return false;
    const auto d = static_cast<unsigned char>(campo[i + 1]);
    if (!((c == 0xC2 && d >= 0xA0 && d <= 0xBF) || (c == 0xC3 && d >= 0x80 && d <= 0xBF))) return false;
    i += 2;
  }
  return true;
}

std::vector<std::string> Campos(std::string_view linha) {
  std::vector<std::string> c;
  while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.remove_suffix(1);
  if (linha.empty() || linha.front() != '|') return c;
  linha.remove_prefix(1);
  // The loop ends once nothing is left after a "|", which is why the closing one makes no extra
  // field: "|C100|0||" gives "C100", "0" and one empty field.
  while (!linha.empty()) {
    const auto p = linha.find('|');
    if (p == std::string_view::npos) {
      c.emplace_back(linha);
      break;
    }
    c.emplace_back(linha.substr(0, p));
    linha.remove_prefix(p + 1);
  }
  return c;
}

std::string RetornaCampo(std::string_view linha, int n) {
  // As Campos reads it, without splitting the whole line: readers ask for one field of many lines.
  while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.remove_suffix(1);
  if (n < 1 || linha.empty() || linha.front() != '|') return {};
  std::size_t inicio = 1;
  // Skips n - 1 separators from the opening one. For field 3 of "|C100|0|" the start lands on the
  // end of the line, where the test below answers empty.
  for (int k = 1; k < n; ++k) {
    const auto p = linha.find('|', inicio);
    if (p == std::string_view::npos) return {};
    inicio = p + 1;
  }
  if (inicio >= linha.size()) return {};
  const auto fim = linha.find('|', inicio);
  return std::string(linha.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio));
}

double LeDecimal(std::string_view campo) {
  const std::string_view t = SemBrancos(campo);
  std::string maquina;
  for (char c : t) {
    // A point must be refused before the commas become points, or "1.5" would be read as one and a
    // half. Two commas become two points and fail in Simples, which gives 0 as well.
    if (c == '.') return 0;
    maquina += c == ',' ? '.' : c;
  }
  bool negativo = false;
  std::string inteiro, fracao;
  if (!Simples(maquina, negativo, inteiro, fracao)) return 0;
  return LeNumero(maquina).value_or(0);
}

// The table is kept as a pointer and not copied, so it must outlive the writer.
TEscritorEfd::TEscritorEfd(TipoEfd tipo, Saida saida, const leiaute::Leiaute* leiaute)
    : tipo_(tipo), saida_(std::move(saida)), leiaute_(leiaute), ordem_(OrdemBlocos(tipo)) {}

// Every check comes before the line is sent and before a counter moves, so a refused record leaves
// neither a partial line nor a wrong total.
void TEscritorEfd::Escreve(const std::vector<std::string>& campos) {
  if (campos.empty() || campos[0].size() != 4) throw EEfdErro("registro sem código no arquivo EFD");
  const std::string& reg = campos[0];
  const leiaute::Registro* tabela = leiaute_ ? &leiaute::ConfereRegistro(*leiaute_, campos) : nullptr;
  // Each field after its "|" as the table takes it (a delimited field has no width to fill; a descriptive
  // text longer than its field by its first characters), in one buffer.
  std::size_t tamanho = 3;
  // Each field takes its length and its opening "|"; the initial 3 is the closing "|" with CR and
  // LF.
  for (const auto& c : campos) tamanho += c.size() + 1;
  std::string linha;
  linha.reserve(tamanho);
  for (std::size_t i = 0; i < campos.size(); ++i) {
    // The table's field list leaves out REG, so field i is paired with entry i - 1 and REG itself
    // goes out as given.
    const std::string_view campo =
        tabela && i > 0 ? Ajustado(tabela->campos[i - 1], campos[i], FormaLinha::Delimitada) : std::string_view(campos[i]);
    if (!CampoValido(campo))
      throw EEfdErro("O registro " + reg + " tem no campo " + std::to_string(i + 1) +
                     " um caractere que o arquivo EFD não aceita (\"|\", quebra de linha ou fora do Latin-1): \"" +
                     std::string(campo) + "\"");
    linha.append(1, '|').append(campo);
  }
  linha += "|\r\n";
  saida_(linha);
  ++linhas_;
  ++linhasBloco_;
  // The count is zero only at a register's first line, so each name enters the list once, in the
  // order block 9 repeats.
  if (contagem_[reg]++ == 0) ordemRegistros_.push_back(reg);
}

// Closes the open block and writes the ones before `indice` as empty, X001 with "1" and an X990
// counting 2. Bloco moves `proximo_` on by itself; a dispensed block is stepped over here instead.
void TEscritorEfd::AteBloco(std::size_t indice) {
  if (aberto_) FechaBloco();
  while (proximo_ < indice) {
    const char b = ordem_[proximo_];
    if (dispensados_.find(b) != std::string::npos) {
      ++proximo_;
      continue;
    }
    Bloco(b, false);
    FechaBloco();
  }
}

void TEscritorEfd::Bloco(char bloco, bool comDados) {
  if (encerrado_) throw EEfdErro("o arquivo EFD já foi encerrado");
  const auto it = std::find(ordem_.begin(), ordem_.end(), bloco);
  if (it == ordem_.end() || bloco == '9')
    throw EEfdErro(std::string("bloco ") + bloco + " não pertence a este arquivo EFD");
  const auto indice = static_cast<std::size_t>(it - ordem_.begin());
  // `proximo_` is already one past the last block opened, so this refuses a repeated block as well
  // as an earlier one.
  if (indice < proximo_)
    throw EEfdErro(std::string("bloco ") + bloco + " fora da ordem do arquivo EFD");
  if (!abertura_) throw EEfdErro("o registro 0000 abre o arquivo EFD");
  if (indice > proximo_) AteBloco(indice);
  // AteBloco has closed the open block when some were skipped; this covers the block that comes
  // directly next.
  if (aberto_) FechaBloco();
  aberto_ = bloco;
  proximo_ = indice + 1;
  // Block 0 keeps its count because 0000 was written before it was opened: with 0000, 0001 and no
  // other record, 0990 says 3.
  if (bloco != '0') linhasBloco_ = 0;
  Escreve({std::string(1, bloco) + "001", comDados ? "0" : "1"});
}

void TEscritorEfd::Registro(const std::vector<std::string>& campos) {
  if (encerrado_) throw EEfdErro("o arquivo EFD já foi encerrado");
  // 0000 is taken apart from the rest because no block is open yet, and the test below would
  // refuse it.
  if (!campos.empty() && campos[0] == "0000") {
    if (abertura_) throw EEfdErro("o registro 0000 só abre o arquivo EFD uma vez");
    abertura_ = true;
    linhasBloco_ = 0;
    Escreve(campos);
    return;
  }
  if (!aberto_) throw EEfdErro("registro " + (campos.empty() ? std::string() : campos[0]) + " fora de um bloco");
  if (campos.empty() || campos[0].empty() || campos[0][0] != aberto_)
    throw EEfdErro("registro " + (campos.empty() ? std::string() : campos[0]) + " fora do bloco " +
                   std::string(1, aberto_));
  Escreve(campos);
}

void TEscritorEfd::FechaBloco() {
  if (!aberto_) throw EEfdErro("nenhum bloco aberto no arquivo EFD");
  const char b = aberto_;
  // X990 counts itself.
  Escreve({std::string(1, b) + "990", std::to_string(linhasBloco_ + 1)});
  // Until another block is opened, Registro refuses further records.
  aberto_ = 0;
}

void TEscritorEfd::Encerra() {
  // A second call does nothing, so EfdEmTexto can call this even when its callback already has.
  if (encerrado_) return;
  if (!abertura_) throw EEfdErro("o registro 0000 abre o arquivo EFD");
  // The last index belongs to block 9, which Bloco refuses, so its lines are written directly
  // below.
  AteBloco(ordem_.size() - 1);
  linhasBloco_ = 0;
  Escreve({"9001", "0"});
  // One 9900 for every register before them, and for 9900, 9990 and 9999 themselves.
  std::vector<std::string> registros = ordemRegistros_;
  // The loop walks a copy because writing the first 9900 adds a name to the original list. The
  // copy already holds 9001 but not 9900, 9990 and 9999, hence the 3: twenty registers make 23
  // lines of 9900.
  const long quantos = static_cast<long>(registros.size()) + 3;
  for (const auto& reg : registros) Escreve({"9900", reg, std::to_string(contagem_.at(reg))});
  Escreve({"9900", "9900", std::to_string(quantos)});
  Escreve({"9900", "9990", "1"});
  Escreve({"9900", "9999", "1"});
  // Counts itself and the 9999 line still to come. With 23 lines of 9900 and the 9001, 24 are
  // written and the record says 26.
  Escreve({"9990", std::to_string(linhasBloco_ + 2)});
  Escreve({"9999", std::to_string(linhas_ + 1)});
  // Set last, because Bloco, used above for the blocks still missing, raises once it is true.
  encerrado_ = true;
}

// Looked at only when AteBloco reaches the block, so a call after that changes nothing, and
// opening the block explicitly still works.
void TEscritorEfd::Dispensa(char bloco) { dispensados_ += bloco; }

long TEscritorEfd::Contagem(const std::string& reg) const {
  const auto it = contagem_.find(reg);
  return it == contagem_.end() ? 0 : it->second;
}

std::string EfdEmTexto(TipoEfd tipo, const std::function<void(TEscritorEfd&)>& escreve) {
  std::string out;
  TEscritorEfd e(tipo, [&](std::string_view l) { out += l; });
  escreve(e);
  e.Encerra();
  return out;
}

// Each state's table for the ICMS it collects, and GNRE's national codes for what is paid to
// another state by operation. A state the table lacks gives "", and the window asks before it
// starts (the validator refuses an obligation without its code).
namespace {
struct ReceitaEstado {
  const char* uf;  // "*" for any state (GNRE)
  const char* obrigacao;
  const char* codigo;
};
constexpr ReceitaEstado kCodigosReceita[] = {
    {"SP", "icms", "046-2"},   // GARE-ICMS: ICMS, regime periódico de apuração
    {"SP", "st", "063-2"},     // GARE-ICMS: ICMS-ST, apuração
    {"*", "st", "100099"},     // GNRE: ICMS substituição tributária por operação
    {"*", "difal", "100102"},  // GNRE: consumidor final não contribuinte de outra UF, por operação
    {"*", "fcp", "100129"},    // GNRE: fundo estadual de combate à pobreza, por operação
};
}  // namespace

// The length is tested first so that both cuts are in range. Beyond the state only digits are
// required; whether the code exists in the table is not checked.
bool FormaCodigoAjusteApuracao(std::string_view codigo) {
  if (codigo.size() != 8 || !qv::text::UfBrasileira(codigo.substr(0, 2))) return false;
  for (char c : codigo.substr(2))
    if (c < '0' || c > '9') return false;
  return true;
}

// A state's own row wins over the "*" row wherever they stand in the table: "SP" with "st" gives
// "063-2", "MG" with "st" falls to "100099", and "MG" with "icms" has neither and gives "".
std::string CodigoReceita(std::string_view uf, std::string_view obrigacao) {
  for (const auto& c : kCodigosReceita)
    if (c.uf == uf && c.obrigacao == obrigacao) return c.codigo;
  for (const auto& c : kCodigosReceita)
    if (std::string_view(c.uf) == "*" && c.obrigacao == obrigacao) return c.codigo;
  return {};
}

}  // namespace qv::text::efd

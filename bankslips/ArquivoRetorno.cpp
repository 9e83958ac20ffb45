/*
 * Checks the lines of a bank's return file, 240 or 400 columns wide, against the file's own
 * structure and trailers. Faults gather in one Faltas and are raised together as an
 * EBoletoException, stage by stage: widths first, since every later check reads fixed columns,
 * then structure, then totals. Cnab240 keeps each closed batch with the count and sum its trailer
 * gives, and ConfereTitulos later compares these with the titles read. Cnab400 compares its totals
 * at once and returns an object without batches, for which ConfereTitulos does nothing.
 */
#include "bankslips/ArquivoRetorno.h"

#include <algorithm>
#include <optional>

#include "bankslips/CodigoBarras.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"

namespace qv::boleto {

namespace {

using qv::data::Currency;

// Width faults past these many lines are counted, not listed: a file of the wrong layout has one on every line.
constexpr std::size_t kLinhasListadas = 5;

// Takes an index from 0 and names the line from 1: index 0 gives "linha 1".
std::string Linha(std::size_t i) { return "linha " + std::to_string(i + 1); }

std::string Titulos(long long quantidade, Currency valor) {
  return std::to_string(quantidade) + (quantidade == 1 ? " título" : " títulos") + " de R$ " + valor.Formata(2);
}

// The faults found, said at once.
class Faltas {
 public:
  void Soma(std::string falta) { fFaltas.push_back(std::move(falta)); }
  // Sizes are counted in bytes, so a letter held in two bytes would make its line too wide.
  void Larguras(const std::vector<std::string>& linhas, std::size_t largura) {
    std::size_t fora = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      if (linhas[i].size() == largura) continue;
      // With 8 lines of a wrong width, the first 5 are named and one closing entry says that 3
      // more follow.
      if (++fora <= kLinhasListadas)
        Soma(Linha(i) + " tem " + std::to_string(linhas[i].size()) + " caracteres, esperado " +
             std::to_string(largura));
    }
    if (fora > kLinhasListadas) Soma("e mais " + std::to_string(fora - kLinhasListadas) + " linhas de outra largura");
  }
  bool Vazio() const { return fFaltas.empty(); }
  // Raises with `titulo` and the faults, one a line when more than one.
  void Levanta(std::string_view titulo) const {
    // Returning when there is no fault lets the callers end every stage with this call, without a
    // test of their own.
    if (fFaltas.empty()) return;
    std::string texto(titulo);
    if (fFaltas.size() == 1) {
      texto += ": " + fFaltas.front();
    } else {
      texto += ":";
      for (const auto& f : fFaltas) texto += "\n- " + f;
    }
    throw EBoletoException(texto);
  }

 private:
  std::vector<std::string> fFaltas;
};

constexpr std::string_view kIncompleto = "Arquivo de retorno incompleto";
constexpr std::string_view kInconsistente = "Arquivo de retorno inconsistente, nenhum título foi lido";

// The record type stands in column 8, index 7. A shorter line gives a space, which matches no
// type.
char Tipo240(std::string_view linha) { return linha.size() >= 8 ? linha[7] : ' '; }

// The fallback of -1 tells a field without a number from one that says zero; the trailer checks
// report the two differently, or skip the first.
std::optional<long long> Numero(std::string_view linha, int de, int ate) {
  const auto n = NumeroColuna(linha, de, ate, -1);
  if (n < 0) return std::nullopt;
  return n;
}

// A count a trailer must give: its records, its batches.
void ConfereContagem(Faltas& f, std::string_view linha, int de, int ate, long long esperado, const std::string& quem,
                     std::string_view oQue) {
  const auto n = Numero(linha, de, ate);
  if (!n) {
    f.Soma(quem + " não traz a quantidade de " + std::string(oQue) + " nas colunas " + std::to_string(de) + "-" +
           std::to_string(ate));
  } else if (*n != esperado) {
    f.Soma(quem + " conta " + std::to_string(*n) + " " + std::string(oQue) + ", o arquivo tem " +
           std::to_string(esperado));
  }
}

}  // namespace

std::span<const std::string> DetalhesRetorno(const std::vector<std::string>& linhas) {
  if (linhas.size() < 2) return {};
  return std::span<const std::string>(linhas).subspan(1, linhas.size() - 2);
}

// Works by address, so `linha` must be the element inside `linhas` itself, as the spans of
// DetalhesRetorno give it, and not a copy. The third element gives 3.
std::size_t NumeroLinha(const std::vector<std::string>& linhas, const std::string& linha) {
  return static_cast<std::size_t>(&linha - linhas.data()) + 1;
}

TArquivoRetorno TArquivoRetorno::Cnab240(const std::vector<std::string>& linhas) {
  Faltas f;
  f.Larguras(linhas, 240);
  // Stops here on a wrong width, as the columns read below would hold other fields.
  f.Levanta(kIncompleto);
  TArquivoRetorno a;
  // The file header is of lot 0000; a bank that types it otherwise than 0 still numbers it so.
  if (linhas.empty() || (Tipo240(linhas.front()) != '0' && Coluna(linhas.front(), 4, 7) != "0000"))
    f.Soma("a linha 1 não é o header do arquivo (registro 0)");
  const std::size_t ultima = linhas.empty() ? 0 : linhas.size() - 1;
  // At least two lines are asked for, so that one line cannot pass as both header and trailer.
  const bool comTrailer = linhas.size() >= 2 && Tipo240(linhas.back()) == '9';
  if (!comTrailer) f.Soma("o arquivo termina na linha " + std::to_string(ultima + 1) + " sem o trailer (registro 9)");
  std::optional<Lote> aberto;
  // The file's trailer is left out of the loop and checked after it; when it is missing, the last
  // line is read like any other record.
  for (std::size_t i = 1; i < (comTrailer ? ultima : linhas.size()); ++i) {
    const std::string_view linha = linhas[i];
    switch (Tipo240(linha)) {
      case '1':
        // The batch left open is reported and then replaced by the new one, so it never enters
        // fLotes.
        if (aberto)
          f.Soma("o lote da " + Linha(aberto->header) + " não tem trailer (registro 5) antes do lote da " + Linha(i));
        aberto = Lote{i, 0, Coluna(linha, 10, 11) == "01"};
        break;
      case '5': {
        if (!aberto) {
          f.Soma(Linha(i) + " é um trailer de lote (registro 5) sem lote aberto");
          break;
        }
        aberto->trailer = i;
        const std::string quem = "o trailer do lote (" + Linha(i) + ")";
        const auto n = Numero(linha, 18, 23);
        // Header and trailer both count: a header at index 1 and a trailer at index 4 make 4
        // records.
        const long long registros = static_cast<long long>(i - aberto->header + 1);
        if (!n)
          f.Soma(quem + " não traz a quantidade de registros nas colunas 18-23");
        else if (*n != registros)
          f.Soma(quem + " conta " + std::to_string(*n) + " registros, o lote tem " + std::to_string(registros));
        // The charging totals: simple, bound, pledged and discounted titles, each a count and a sum.
        for (int de = 24; de <= 93; de += 23) {
          aberto->quantidade += NumeroColuna(linha, de, de + 5, 0);
          aberto->valor += ValorColuna(linha, de + 6, de + 22);
        }
        a.fLotes.push_back(*aberto);
        aberto.reset();
        break;
      }
      case '9':
        // The closing trailer is outside the loop, so a type 9 met here has lines after it.
        f.Soma(Linha(i) + " é um trailer do arquivo (registro 9) antes do fim");
        break;
      case '0':
        f.Soma(Linha(i) + " é um header do arquivo (registro 0) depois da linha 1");
        break;
      default:
        if (!aberto) f.Soma(Linha(i) + " é um detalhe fora de lote");
        break;
    }
  }
  // A file without its trailer has lost what follows its last line: a batch left open says nothing more.
  if (aberto && comTrailer) f.Soma("o lote da " + Linha(aberto->header) + " não tem trailer (registro 5)");
  if (comTrailer) {
    const std::string quem = "o trailer do arquivo (" + Linha(ultima) + ")";
    // The count of batches is compared with those that were closed, and the count of records with
    // all the lines, the file's header and trailer included.
    ConfereContagem(f, linhas.back(), 18, 23, static_cast<long long>(a.fLotes.size()), quem, "lotes");
    ConfereContagem(f, linhas.back(), 24, 29, static_cast<long long>(linhas.size()), quem, "registros");
  }
  f.Levanta(kIncompleto);
  return a;
}

TArquivoRetorno TArquivoRetorno::Cnab400(const std::vector<std::string>& linhas,
                                         std::span<const TTotalTrailer400> totais) {
  Faltas f;
  f.Larguras(linhas, 400);
  f.Levanta(kIncompleto);
  if (linhas.empty() || !linhas.front().starts_with('0')) f.Soma("a linha 1 não é o header do arquivo (registro 0)");
  const std::size_t ultima = linhas.empty() ? 0 : linhas.size() - 1;
  if (linhas.size() < 2 || !linhas.back().starts_with('9'))
    f.Soma("o arquivo termina na linha " + std::to_string(ultima + 1) + " sem o trailer (registro 9)");
  // With fewer than two lines `ultima` is 0 and the loop does not run.
  for (std::size_t i = 1; i < ultima; ++i) {
    if (linhas[i].starts_with('9')) f.Soma(Linha(i) + " é um trailer do arquivo (registro 9) antes do fim");
    if (linhas[i].starts_with('0')) f.Soma(Linha(i) + " é um header do arquivo (registro 0) depois da linha 1");
  }
  // Must raise before the trailer is read: an empty file has no last line to take.
  f.Levanta(kIncompleto);
  // Every record carries its sequence at 395-400: the trailer's is the file's number of records.
  const std::string& trailer = linhas.back();
  const std::string quem = "o trailer do arquivo (" + Linha(ultima) + ")";
  const auto sequencia = Numero(trailer, 395, 400);
  if (!sequencia)
    f.Soma(quem + " não traz seu número de registro nas colunas 395-400");
  else if (*sequencia != static_cast<long long>(linhas.size()))
    f.Soma(quem + " é o registro " + std::to_string(*sequencia) + ", o arquivo tem " + std::to_string(linhas.size()) +
           " registros");
  f.Levanta(kIncompleto);
  // Each total walks the details again, taking the type 1 records whose occurrence is in its list,
  // or all of them when the list is empty.
  for (const TTotalTrailer400& t : totais) {
    long long quantidade = 0;
    Currency valor;
    for (const std::string& linha : DetalhesRetorno(linhas)) {
      if (!linha.starts_with('1')) continue;
      const std::string_view ocorrencia = Coluna(linha, 109, 110);
      if (!t.ocorrencias.empty() &&
          std::find(t.ocorrencias.begin(), t.ocorrencias.end(), ocorrencia) == t.ocorrencias.end())
        continue;
      ++quantidade;
      valor += ValorColuna(linha, t.valorDetalheDe, t.valorDetalheAte);
    }
    // A trailer that leaves a count blank gives none to compare.
    const auto dita = Numero(trailer, t.quantidadeDe, t.quantidadeAte);
    if (!dita) continue;
    // Nor does an amount left blank: the count alone is then compared.
    const bool somaDita = t.valorDe && Numero(trailer, t.valorDe, t.valorAte).has_value();
    // Without an amount in the trailer, the details' own sum stands in for it, so the comparison
    // below turns on the count alone.
    const Currency ditoValor = somaDita ? ValorColuna(trailer, t.valorDe, t.valorAte) : valor;
    if (*dita == quantidade && ditoValor == valor) continue;
    const auto texto = [&](long long q, Currency v) {
      return somaDita ? Titulos(q, v) : std::to_string(q) + (q == 1 ? " título" : " títulos");
    };
    f.Soma(quem + " dá " + std::string(t.nome) + ": " + texto(*dita, ditoValor) + "; os detalhes, " +
           texto(quantidade, valor));
  }
  f.Levanta(kInconsistente);
  // The details were already compared above, so no batch is handed on.
  return {};
}

void TArquivoRetorno::ConfereTitulos(std::span<const std::unique_ptr<TTitulo>> titulos) const {
  // A single batch of another kind turns the whole check off, since the titles come as one list
  // that does not say which batch each is from.
  if (fLotes.empty() || !std::all_of(fLotes.begin(), fLotes.end(), [](const Lote& l) { return l.cobranca; })) return;
  long long quantidade = 0;
  Currency valor;
  for (const Lote& l : fLotes) {
    quantidade += l.quantidade;
    valor += l.valor;
  }
  // A bank that leaves the totals blank or zero gives none to compare.
  if (quantidade == 0 && valor == 0) return;
  Currency lido;
  for (const auto& t : titulos) lido += t->ValorDocumento();
  // Only the overall count and sum are compared: trailers of 2 and 3 titles ask for 5 titles of
  // the same total value, whatever batch they came from.
  if (quantidade == static_cast<long long>(titulos.size()) && lido == valor) return;
  Faltas f;
  // A single batch is named by its trailer's line; with several, the sums belong to no one line.
  f.Soma(std::string(fLotes.size() == 1 ? "o trailer do lote (" + Linha(fLotes.front().trailer) + ") dá "
                                        : "os trailers dos lotes dão ") +
         Titulos(quantidade, valor) + "; os detalhes, " + Titulos(static_cast<long long>(titulos.size()), lido));
  f.Levanta(kInconsistente);
}

}  // namespace qv::boleto

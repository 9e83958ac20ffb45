// The rules of a bank return file that need no server: the numbers of an item, what an item does to
// its title, and the texts the processing writes and shows.
#include "finance/boletos/Retorno.h"

#include <QString>

#include <charconv>

#include "platform/text/Texto.h"

namespace qv::finance::boletos {

using qv::data::Currency;

std::optional<std::int64_t> NumeroRetorno(std::string_view texto) {
  texto = qv::text::Apara(texto);
  std::int64_t n = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size() || n <= 0) return std::nullopt;
  return n;
}

std::string MotivoNossoNumeroInvalido(std::string_view anterior) {
  return "Nosso Número Inválido." + std::string(qv::text::Apara(anterior));
}

std::string MotivoTituloNaoLocalizado(std::string_view anterior) {
  return "Título não localizado." + std::string(qv::text::Apara(anterior));
}

namespace {

std::string StatusInvalido(const char* palavra, const TRetorno& item) {
  return std::string("Status inválido, status atual título: ") + palavra +
         ". Motivo rejeição remessa: " + std::string(qv::text::Apara(item.DescricaoMotivoRejeicaoComando)) + ".";
}

}  // namespace

AplicacaoRetorno AplicacaoDoRetorno(char statusTitulo, const TRetorno& item, Currency valorTitulo) {
  AplicacaoRetorno a;
  if (statusTitulo == 'R') {
    a.conflito = "Título Reprocessado, status atual:R" + std::string(qv::text::Apara(item.MotivoRejeicaoComando)) + ".";
    return a;
  }
  if (statusTitulo != 'A' && statusTitulo != 'P') {
    a.conflito = StatusInvalido(statusTitulo == 'B' ? "Baixado" : "Aberto", item);
    return a;
  }
  switch (item.SituacaoRetorno) {
    case 'R':
      // A liquidation without an amount would close the title with nothing posted to the account.
      if (item.ValorRecebido <= 0) {
        a.conflito = "Valor recebido não informado pelo banco.";
        return a;
      }
      a.liquida = a.gravaNossoNumero = true;
      if (item.ValorRecebido < valorTitulo) a.conflito = "Valor recebido menor que o valor do título.";
      return a;
    case 'P':
      a.gravaNossoNumero = true;
      return a;
    case 'B':
    case 'X':
      a.gravaNossoNumero = true;
      a.conflito = StatusInvalido("Aberto", item);
      return a;
    default:
      return a;
  }
}

std::string ArquivoRetornoGravado(std::string_view caminho) {
  const auto ied = caminho.find("IED");
  std::string_view parte = ied == std::string_view::npos ? caminho : caminho.substr(ied);
  // The column holds 100 characters, not bytes: count code points and never split one.
  std::size_t inicio = parte.size();
  for (int n = 0; inicio > 0 && n < 100; ++n) {
    --inicio;
    while (inicio > 0 && (static_cast<unsigned char>(parte[inicio]) & 0xC0) == 0x80) --inicio;
  }
  return std::string(parte.substr(inicio));
}

std::string ResumoRetorno(const TotaisRetorno& t) {
  const auto linha = [](std::string rotulo, const std::string& valor) {
    // Labels padded so that every value starts in column 20 (characters, not bytes).
    const auto largura = QString::fromStdString(rotulo).size();
    if (largura < 19) rotulo.append(static_cast<std::size_t>(19 - largura), ' ');
    return rotulo + valor;
  };
  const std::string linhas[] = {
      linha("Total Títulos:", std::to_string(t.titulosRetorno)),
      linha("Encontrados:", std::to_string(t.titulos)),
      linha("Conflitos:", std::to_string(t.conflitos)),
      linha("Processados:", std::to_string(t.processados)),
      linha("Não Processados:", std::to_string(t.titulos - t.processados)),
      linha("Não Encontrados:", std::to_string(t.naoEncontrados)),
      linha("Registrados:", std::to_string(t.registrados)),
      linha("Não Registrados:", std::to_string(t.naoRegistrados)),
      linha("Valor dos Títulos:", t.valorTitulos.Formata(2)),
      linha("Valor Recebido:", t.creditado.Formata(2)),
  };
  std::string r;
  for (const auto& l : linhas) r += (r.empty() ? "" : "\n") + l;
  if (t.processadosAntes > 0) r += "\n" + linha("Já Processados:", std::to_string(t.processadosAntes));
  return r;
}

}  // namespace qv::finance::boletos

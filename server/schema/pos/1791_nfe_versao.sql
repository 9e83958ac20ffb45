-- The state of a note an action on it was built from (its row, items, instalments, payments and the
-- notes it refers to), read with the note; the note's save may have read it for the sending that
-- mostly follows. The sending's first save (the access key and the signed document, kept before they
-- travel) carries it back: a note another workstation changed since is refused, nothing of the
-- sending written and nothing sent.
CREATE OR REPLACE FUNCTION public.nfe_versao(p_nfe bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT md5(n::text
             || coalesce((SELECT string_agg(i::text, '|' ORDER BY i.nit_cd_nfe_item)
                            FROM public.nfe_item i WHERE i.nit_cd_nfe = n.nfe_cd_nfe), '')
             || coalesce((SELECT string_agg(d::text, '|' ORDER BY d::text)
                            FROM public.nfe_duplicata d WHERE d.ndu_cd_nfe = n.nfe_cd_nfe), '')
             || coalesce((SELECT string_agg(f::text, '|' ORDER BY f::text)
                            FROM public.nfe_forma_pagamento f WHERE f.nfp_cd_nfe = n.nfe_cd_nfe), '')
             || coalesce((SELECT string_agg(r::text, '|' ORDER BY r::text)
                            FROM public.nfe_nfereferenciada r WHERE r.nrf_cd_nfe = n.nfe_cd_nfe), ''))
    FROM public.nfe n WHERE n.nfe_cd_nfe = p_nfe
$$;

-- Locks the note's row (a second sending waits and then sees the first one's change) and fails the
-- batch unless the note is as it was read.
CREATE OR REPLACE FUNCTION public.nfe_confere_versao(p_nfe bigint, p_versao text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM public.nfe WHERE nfe_cd_nfe = p_nfe FOR UPDATE;
  IF public.nfe_versao(p_nfe) IS DISTINCT FROM p_versao THEN
    RAISE EXCEPTION 'NF-e alterada por outra estação depois de lida (itens, valores ou situação). Nada foi enviado: pesquise-a novamente.'
      USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;

target_sources(norvex-tests PRIVATE
)
